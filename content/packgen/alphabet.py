"""Words of the default pack's drills and boards: the letters with a word for each, and
the small word lists of the themed boards."""

# (letter, its name, its name in English, a word that begins with it, the word in English)
LETTERS = (
    ("ا", "ألف", "alif", "أسد", "lion"),
    ("ب", "باء", "baa", "بطة", "duck"),
    ("ت", "تاء", "taa", "تفاحة", "apple"),
    ("ث", "ثاء", "thaa", "ثعلب", "fox"),
    ("ج", "جيم", "jeem", "جمل", "camel"),
    ("ح", "حاء", "haa", "حصان", "horse"),
    ("خ", "خاء", "khaa", "خروف", "sheep"),
    ("د", "دال", "daal", "دب", "bear"),
    ("ذ", "ذال", "dhaal", "ذرة", "corn"),
    ("ر", "راء", "raa", "ريشة", "feather"),
    ("ز", "زاي", "zaay", "زرافة", "giraffe"),
    ("س", "سين", "seen", "سمكة", "fish"),
    ("ش", "شين", "sheen", "شمس", "sun"),
    ("ص", "صاد", "saad", "صاروخ", "rocket"),
    ("ض", "ضاد", "daad", "ضفدع", "frog"),
    ("ط", "طاء", "taa", "طائرة", "plane"),
    ("ظ", "ظاء", "dhaa", "ظرف", "envelope"),
    ("ع", "عين", "ayn", "عين", "eye"),
    ("غ", "غين", "ghayn", "غيمة", "cloud"),
    ("ف", "فاء", "faa", "فيل", "elephant"),
    ("ق", "قاف", "qaaf", "قمر", "moon"),
    ("ك", "كاف", "kaaf", "كتاب", "book"),
    ("ل", "لام", "laam", "ليمون", "lemon"),
    ("م", "ميم", "meem", "موز", "banana"),
    ("ن", "نون", "noon", "نحلة", "bee"),
    ("ه", "هاء", "haa", "هدية", "gift"),
    ("و", "واو", "waaw", "وردة", "rose"),
    ("ي", "ياء", "yaa", "يد", "hand"),
)

# (Arabic digit, number word, English)
NUMBERS = (
    ("٠", "صفر", "zero"), ("١", "واحد", "one"), ("٢", "اثنان", "two"), ("٣", "ثلاثة", "three"),
    ("٤", "أربعة", "four"), ("٥", "خمسة", "five"), ("٦", "ستة", "six"), ("٧", "سبعة", "seven"),
    ("٨", "ثمانية", "eight"), ("٩", "تسعة", "nine"), ("١٠", "عشرة", "ten"),
    ("١١", "أحد عشر", "eleven"), ("١٢", "اثنا عشر", "twelve"),
)

HOURS_AR = ("الواحدة", "الثانية", "الثالثة", "الرابعة", "الخامسة", "السادسة", "السابعة", "الثامنة",
            "التاسعة", "العاشرة", "الحادية عشرة", "الثانية عشرة")

# Themed word lists: (Arabic, English)
VOWELS = (("بَ", "ba (fatha)"), ("بُ", "bu (damma)"), ("بِ", "bi (kasra)"))
FAMILY = (("أب", "father"), ("أم", "mother"), ("أخ", "brother"), ("أخت", "sister"), ("جد", "grandfather"))
COLOURS = (("أحمر", "red"), ("أزرق", "blue"), ("أصفر", "yellow"), ("أخضر", "green"), ("أبيض", "white"),
           ("أسود", "black"))
COLOUR_SWATCHES = ("#D62828", "#277DA1", "#F9C74F", "#43AA8B", "#FFFFFF", "#222222")
FRUIT = (("تفاح", "apples"), ("موز", "bananas"), ("برتقال", "oranges"), ("عنب", "grapes"),
         ("فراولة", "strawberries"), ("بطيخ", "watermelon"))
ANIMALS = (("أسد", "lion"), ("قطة", "cat"), ("كلب", "dog"), ("حصان", "horse"), ("فيل", "elephant"),
           ("بطة", "duck"), ("جمل", "camel"), ("سمكة", "fish"))
BODY = (("رأس", "head"), ("عين", "eye"), ("أذن", "ear"), ("أنف", "nose"), ("فم", "mouth"), ("يد", "hand"),
        ("رجل", "leg"), ("شعر", "hair"), ("سن", "tooth"))
CLASSROOM = (("كتاب", "book"), ("قلم", "pen"), ("دفتر", "notebook"), ("مسطرة", "ruler"), ("مقص", "scissors"),
             ("حقيبة", "bag"), ("حاسوب", "computer"), ("كرسي", "chair"), ("جرس", "bell"), ("باب", "door"),
             ("نافذة", "window"))
FOOD = (("خبز", "bread"), ("ماء", "water"), ("حليب", "milk"), ("جبن", "cheese"), ("بيض", "eggs"),
        ("أرز", "rice"), ("لحم", "meat"), ("سمك", "fish"), ("عسل", "honey"), ("زيتون", "olives"), ("شاي", "tea"),
        ("عصير", "juice"))
NOTES = (("دو", "do"), ("ري", "re"), ("مي", "mi"), ("فا", "fa"), ("صول", "sol"), ("لا", "la"), ("سي", "si"),
         ("دو", "high do"))
MEANINGS = (("شمس", "sun"), ("قمر", "moon"), ("بيت", "house"), ("شجرة", "tree"), ("ماء", "water"),
            ("كتاب", "book"), ("قطة", "cat"), ("وردة", "rose"), ("سيارة", "car"))


def pitch(index: int) -> float:
    """A note of the chromatic scale from middle C, one for each entry of a list."""
    return round(261.63 * 2 ** ((index % 24) / 12), 2)
