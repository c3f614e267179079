"""What the default pack's voices say: every word a learner hears, with its vowel marks, so
that the speech synthesiser pronounces it as a learner should say it.

Words stand in their pausal form (a sukun on the last letter), as they are said alone. The
pack's labels are written without vowel marks; `spoken()` finds the marked form of a label,
and refuses a label that has none, so a new word cannot slip in unmarked.
"""

from __future__ import annotations

import re

from .builder import PackError

# The letters by their written form: (name, an example word) with vowel marks. The example
# words are those of alphabet.LETTERS; ة and ى, which begin no word, end theirs.
LETTERS = {
    "ا": ("أَلِفْ", "أَسَدْ"), "أ": ("أَلِفْ", "أَسَدْ"), "ب": ("بَاءْ", "بَطَّةْ"), "ت": ("تَاءْ", "تُفَّاحَةْ"),
    "ث": ("ثَاءْ", "ثَعْلَبْ"), "ج": ("جِيمْ", "جَمَلْ"), "ح": ("حَاءْ", "حِصَانْ"), "خ": ("خَاءْ", "خَرُوفْ"),
    "د": ("دَالْ", "دُبّْ"), "ذ": ("ذَالْ", "ذُرَةْ"), "ر": ("رَاءْ", "رِيشَةْ"), "ز": ("زَايْ", "زَرَافَةْ"),
    "س": ("سِينْ", "سَمَكَةْ"), "ش": ("شِينْ", "شَمْسْ"), "ص": ("صَادْ", "صَارُوخْ"), "ض": ("ضَادْ", "ضِفْدَعْ"),
    "ط": ("طَاءْ", "طَائِرَةْ"), "ظ": ("ظَاءْ", "ظَرْفْ"), "ع": ("عَيْنْ", "عَيْنْ"), "غ": ("غَيْنْ", "غَيْمَةْ"),
    "ف": ("فَاءْ", "فِيلْ"), "ق": ("قَافْ", "قَمَرْ"), "ك": ("كَافْ", "كِتَابْ"), "ل": ("لَامْ", "لَيْمُونْ"),
    "م": ("مِيمْ", "مَوْزْ"), "ن": ("نُونْ", "نَحْلَةْ"), "ه": ("هَاءْ", "هَدِيَّةْ"), "و": ("وَاوْ", "وَرْدَةْ"),
    "ي": ("يَاءْ", "يَدْ"), "ة": ("تَاءٌ مَرْبُوطَةْ", "شَجَرَةْ"), "ى": ("أَلِفٌ مَقْصُورَةْ", "مُسْتَشْفَى"),
}

# Arabic digits and the number words, as alphabet.NUMBERS writes them.
NUMBERS = {
    "٠": "صِفْرْ", "١": "وَاحِدْ", "٢": "اِثْنَانْ", "٣": "ثَلَاثَةْ", "٤": "أَرْبَعَةْ", "٥": "خَمْسَةْ", "٦": "سِتَّةْ",
    "٧": "سَبْعَةْ", "٨": "ثَمَانِيَةْ", "٩": "تِسْعَةْ", "١٠": "عَشَرَةْ", "١١": "أَحَدَ عَشَرْ", "١٢": "اِثْنَا عَشَرْ",
}

# Every other word of the boards, drills and activities, by its label.
WORDS = {
    # letters' example words
    "أسد": "أَسَدْ", "بطة": "بَطَّةْ", "تفاحة": "تُفَّاحَةْ", "ثعلب": "ثَعْلَبْ", "جمل": "جَمَلْ", "حصان": "حِصَانْ",
    "خروف": "خَرُوفْ", "دب": "دُبّْ", "ذرة": "ذُرَةْ", "ريشة": "رِيشَةْ", "زرافة": "زَرَافَةْ", "سمكة": "سَمَكَةْ",
    "شمس": "شَمْسْ", "صقر": "صَقْرْ", "ضفدع": "ضِفْدَعْ", "طائرة": "طَائِرَةْ", "ظرف": "ظَرْفْ", "عين": "عَيْنْ",
    "غيمة": "غَيْمَةْ", "فيل": "فِيلْ", "قمر": "قَمَرْ", "كتاب": "كِتَابْ", "ليمون": "لَيْمُونْ", "موز": "مَوْزْ",
    "نحلة": "نَحْلَةْ", "هدية": "هَدِيَّةْ", "وردة": "وَرْدَةْ", "يد": "يَدْ",
    # letters' names
    "ألف": "أَلِفْ", "باء": "بَاءْ", "تاء": "تَاءْ", "ثاء": "ثَاءْ", "جيم": "جِيمْ", "حاء": "حَاءْ", "خاء": "خَاءْ",
    "دال": "دَالْ", "ذال": "ذَالْ", "راء": "رَاءْ", "زاي": "زَايْ", "سين": "سِينْ", "شين": "شِينْ", "صاد": "صَادْ",
    "ضاد": "ضَادْ", "طاء": "طَاءْ", "ظاء": "ظَاءْ", "غين": "غَيْنْ", "فاء": "فَاءْ", "قاف": "قَافْ",
    "كاف": "كَافْ", "لام": "لَامْ", "ميم": "مِيمْ", "نون": "نُونْ", "هاء": "هَاءْ", "واو": "وَاوْ", "ياء": "يَاءْ",
    # number words
    "صفر": "صِفْرْ", "واحد": "وَاحِدْ", "اثنان": "اِثْنَانْ", "ثلاثة": "ثَلَاثَةْ", "أربعة": "أَرْبَعَةْ",
    "خمسة": "خَمْسَةْ", "ستة": "سِتَّةْ", "سبعة": "سَبْعَةْ", "ثمانية": "ثَمَانِيَةْ", "تسعة": "تِسْعَةْ",
    "عشرة": "عَشَرَةْ", "أحد عشر": "أَحَدَ عَشَرْ", "اثنا عشر": "اِثْنَا عَشَرْ",
    # the hours of the clock board
    "الساعة الواحدة": "السَّاعَةُ الْوَاحِدَةْ", "الساعة الثانية": "السَّاعَةُ الثَّانِيَةْ",
    "الساعة الثالثة": "السَّاعَةُ الثَّالِثَةْ", "الساعة الرابعة": "السَّاعَةُ الرَّابِعَةْ",
    "الساعة الخامسة": "السَّاعَةُ الْخَامِسَةْ", "الساعة السادسة": "السَّاعَةُ السَّادِسَةْ",
    "الساعة السابعة": "السَّاعَةُ السَّابِعَةْ", "الساعة الثامنة": "السَّاعَةُ الثَّامِنَةْ",
    "الساعة التاسعة": "السَّاعَةُ التَّاسِعَةْ", "الساعة العاشرة": "السَّاعَةُ الْعَاشِرَةْ",
    "الساعة الحادية عشرة": "السَّاعَةُ الْحَادِيَةَ عَشْرَةْ", "الساعة الثانية عشرة": "السَّاعَةُ الثَّانِيَةَ عَشْرَةْ",
    # the vowels, already marked
    "بَ": "بَ", "بُ": "بُ", "بِ": "بِ",
    # family, colours, fruit, animals, body, classroom, food, meanings
    "أب": "أَبْ", "أم": "أُمّْ", "أخ": "أَخْ", "أخت": "أُخْتْ", "جد": "جَدّْ",
    "أحمر": "أَحْمَرْ", "أزرق": "أَزْرَقْ", "أصفر": "أَصْفَرْ", "أخضر": "أَخْضَرْ", "أبيض": "أَبْيَضْ", "أسود": "أَسْوَدْ",
    "تفاح": "تُفَّاحْ", "برتقال": "بُرْتُقَالْ", "عنب": "عِنَبْ", "فراولة": "فَرَاوِلَةْ", "بطيخ": "بِطِّيخْ",
    "قطة": "قِطَّةْ", "كلب": "كَلْبْ",
    "رأس": "رَأْسْ", "أذن": "أُذُنْ", "أنف": "أَنْفْ", "فم": "فَمْ", "رجل": "رِجْلْ", "شعر": "شَعْرْ", "سن": "سِنّْ",
    "قلم": "قَلَمْ", "دفتر": "دَفْتَرْ", "مسطرة": "مِسْطَرَةْ", "مقص": "مِقَصّْ", "حقيبة": "حَقِيبَةْ",
    "حاسوب": "حَاسُوبْ", "كرسي": "كُرْسِيّْ", "باب": "بَابْ", "نافذة": "نَافِذَةْ",
    "خبز": "خُبْزْ", "ماء": "مَاءْ", "حليب": "حَلِيبْ", "جبن": "جُبْنْ", "بيض": "بَيْضْ", "أرز": "أَرُزّْ",
    "لحم": "لَحْمْ", "سمك": "سَمَكْ", "عسل": "عَسَلْ", "زيتون": "زَيْتُونْ", "شاي": "شَايْ", "عصير": "عَصِيرْ",
    "بيت": "بَيْتْ", "شجرة": "شَجَرَةْ", "سيارة": "سَيَّارَةْ",
    # the pictures of the replay clips
    "كرة": "كُرَةْ", "عصفور": "عُصْفُورْ", "بالون": "بَالُونْ", "فراشة": "فَرَاشَةْ", "نجمة": "نَجْمَةْ",
    "طبل": "طَبْلْ", "جرس": "جَرَسْ", "قارب": "قَارِبْ", "طائرة ورقية": "طَائِرَةٌ وَرَقِيَّةْ", "صاروخ": "صَارُوخْ",
    "قطار": "قِطَارْ", "يرقة": "يَرَقَةْ", "حلزون": "حَلَزُونْ", "أرنب": "أَرْنَبْ", "زهرة": "زَهْرَةْ",
}

# What a lesson's narration says before its letters, and how it names the lesson.
LESSON_OPENING = "اِسْتَمِعْ وَرَدِّدْ"
LESSON_WORD = "الدَّرْسُ"


def spoken(label: str) -> str:
    """The vowel-marked text to say for a label: a letter says its name, a digit its number
    word, a word its marked form."""
    if label in LETTERS:
        return LETTERS[label][0]
    if label in NUMBERS:
        return NUMBERS[label]
    if label in WORDS:
        return WORDS[label]
    raise PackError(f"no vowel-marked form of {label!r} to speak; add it to packgen/speech_text.py")


def letter_name(letter: str) -> str:
    return LETTERS[letter][0]


def letter_word(letter: str) -> str:
    return LETTERS[letter][1]


# ---------------------------------------------------------------------------------------
# What the synthesiser is given

FATHA, DAMMA, KASRA, SUKUN, SHADDA = "\u064e", "\u064f", "\u0650", "\u0652", "\u0651"
TANWEEN = "\u064b\u064c\u064d"
SHORT_VOWELS = FATHA + DAMMA + KASRA
MARKS = SHORT_VOWELS + TANWEEN + SUKUN + SHADDA + "\u0670"
TATWEEL = "\u0640"
PAUSES = "،.:!؟"  # punctuation after which a phrase starts again
SUN_LETTERS = "تثدذرزسشصضطظلن"
THICK_LETTERS = "صضطظ"  # whose vowels espeak-ng says thick (a.), by the letter before the mark

_LETTER_AND_MARKS = re.compile(f"([^{MARKS}\\s])([{MARKS}]*)")
# The article: an alif with at most a fatha, then ل, at the start of a word or after وَ. Before
# a sun letter (which then bears a shadda) the ل is not said; before a moon letter it is.
_SUN_ARTICLE = re.compile(f"^(و{FATHA}?)?ا{FATHA}?ل(?=[{SUN_LETTERS}][{MARKS}]*{SHADDA})")
_MOON_ARTICLE = re.compile(f"^ا{FATHA}?ل{SUKUN}?(?=[^{MARKS}\\s{SUN_LETTERS}])")
# A hamzat al-wasl that is not the article's (وَالْ is read as "wal-" as it stands): a bare
# alif before a letter with a sukun that does not end the word (بَابْ is "bāb"), after a
# one-letter conjunction or preposition (وَاضْغَطْ "wa-ḍghaṭ", بِاسْمِ "bi-smi"), or opening a
# verb or noun that follows another word in its phrase (الْعَدَدُ اِثْنَانْ "al-ʿadadu-thnān").
_PREFIXED_WASL = re.compile(f"^([وفبلك][{FATHA}{KASRA}])ا(?=[^{MARKS}\\sل]{SUKUN}[^{MARKS}\\s{PAUSES}])")
_OPENING_WASL = re.compile(f"^ا[{SHORT_VOWELS}]?(?=[^{MARKS}\\sل]{SUKUN})")
# A word's last long vowel: the vowel mark and the letter that lengthens it.
_LONG_END = re.compile(f"({FATHA}[اى]|{DAMMA}و|{KASRA}ي)(?=[{PAUSES}]*$)")


def for_synthesiser(marked: str) -> str:
    """The text espeak-ng is given for a vowel-marked text, so that it says what the marks
    say. The screen keeps the marked text; only the synthesiser reads this one.

    espeak-ng's Arabic voice drops the vowel after a shadda (الدَّرْسُ comes out as
    "ʔaddrsu"), voices a pausal ة as /t/, says nothing for a fathatan without its alif, reads
    a lone تَ as the letter and the name of its mark, reads a و or ي after a short vowel as
    a vowel even when it bears its own mark (بَيْتْ "ba-it", ثَانِيَةْ "thānīah") and says
    the article's alif wherever it stands. So: a shadda letter is spelled out as the letter
    twice, the first with a sukun; a و or ي that bears a mark is kept apart from the vowel
    before it by a tatweel; the article is written as it sounds, its alif silent after
    another word, where a long vowel before it is shortened (فِي الْكَلِمَةِ is "fi
    l-kalimati"); a ة that ends a word without a vowel is the ه it is said as; a fathatan gets
    its alif; a word of one marked letter gets a tatweel, after its vowel or before its
    tanween; the alif of any other hamzat al-wasl after a prefix or a word is left out too
    (وَاضْغَطْ is "wa-ḍghaṭ").
    """
    words = marked.split(" ")
    starts = [index == 0 or words[index - 1].endswith(tuple(PAUSES)) for index in range(len(words))]
    # Where an article or another hamzat al-wasl loses its alif to the word before it (وَ
    # keeps its own "wa").
    joined = [not first and not word.startswith("و") and
              bool(_SUN_ARTICLE.match(word) or _MOON_ARTICLE.match(word) or _OPENING_WASL.match(word))
              for word, first in zip(words, starts)]
    said = []
    for index, (word, first) in enumerate(zip(words, starts)):
        if index + 1 < len(words) and joined[index + 1]:
            # The two consonants of the article (or of another hamzat al-wasl's word) close
            # the syllable: the long vowel before them is said short.
            word = _LONG_END.sub(lambda match: match.group(1)[0], word)
        said.append(_word_for_synthesiser(word, first))
    return " ".join(said)


def _article(word: str, first: bool) -> str:
    # الشَّمْسُ is "ash-shamsu": the ل before a sun letter is not said. At the start of a
    # phrase the alif keeps a fatha; after another word, or after وَ, it is silent.
    sun = _SUN_ARTICLE.match(word)
    if sun:
        joined = sun.group(1) or ""
        lead = "ا" + FATHA if first and not joined else ""
        return joined + lead + word[sun.end():]
    # الْقَمَرُ is "al-qamaru" at the start of a phrase, "l-qamari" after a word (وَالْ is
    # read as "wal-" as it stands).
    moon = _MOON_ARTICLE.match(word)
    if moon:
        return ("ا" + FATHA if first else "") + "ل" + SUKUN + word[moon.end():]
    return word


def _wasl(word: str, first: bool) -> str:
    # The alif of a hamzat al-wasl is not said after a word or a prefix: the letter after it,
    # which bears a sukun, closes the syllable before. espeak-ng reads a prefix's vowel and
    # the alif as a long vowel (وَاضْغَطْ "wā-ḍghaṭ") and a word's opening اِ as "ʔi".
    word = _PREFIXED_WASL.sub(lambda match: match.group(1), word)
    return word if first else _OPENING_WASL.sub("", word)


def _word_for_synthesiser(word: str, first: bool) -> str:
    word = _wasl(_article(word, first), first)

    def spell(match: re.Match) -> str:
        letter, marks = match.group(1), match.group(2)
        if SHADDA not in marks:
            return letter + marks
        rest = marks.replace(SHADDA, "")
        return letter + SUKUN + letter + (rest or SUKUN)

    word = _LETTER_AND_MARKS.sub(spell, word)
    # A و or ي with a mark of its own is a consonant: a tatweel keeps it from the short vowel
    # before it, which espeak-ng would otherwise join it to as a vowel ("ai", "i:", "u:"), and
    # from a kasra on ي, which espeak-ng lengthens.
    word = re.sub(f"(?<=[{SHORT_VOWELS}])(?=[وي][{MARKS}])", TATWEEL, word)
    word = word.replace("ي" + KASRA, "ي" + TATWEEL + KASRA)
    # A pausal ة: at the end of the word (before punctuation), with a sukun or no mark.
    word = re.sub(f"ة{SUKUN}?(?=[^{MARKS}\\w]*$)", "ه" + SUKUN, word)
    # A fathatan is said as "an" only with the alif it stands on (ة, ء and ى take none).
    word = re.sub(f"(?<![ةءى]){TANWEEN[0]}(?![اى])", TANWEEN[0] + "ا", word)
    # The letters of the word, without the alif a fathatan stands on.
    letters = [c for c in word.replace(TANWEEN[0] + "ا", TANWEEN[0]) if c not in MARKS and c != TATWEEL and c.isalpha()]
    if len(letters) == 1 and TATWEEL not in word and any(c in SHORT_VOWELS for c in word):
        bare = word.rstrip(PAUSES)
        word = bare + TATWEEL + word[len(bare):]
    elif len(letters) == 1 and word[:1] not in THICK_LETTERS and any(c in TANWEEN for c in word):
        # A lone letter with a tanween: espeak-ng reads a lone كٌ as the pronoun suffix "ka"
        # and then the tanween ("ka-un"), and دٍ before a stop as an abbreviation ("ad-
        # duktūrin"). The tatweel before the marks keeps them on the letter; it would thin
        # the vowel of a thick letter, which espeak-ng reads right as it stands.
        word = word[:1] + TATWEEL + word[1:]
    return word
