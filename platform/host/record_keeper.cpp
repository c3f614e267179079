/*
 * Ties the learner record in memory to a store's bytes. start() reads them back, after which
 * keepIfChanged() compares the record's change count with the one last written and writes the
 * whole record when they differ. Failures do not stop the app; they become lines for the corner
 * through tell(). Without a store, the methods that need one return at once.
 */
#include "platform/host/record_keeper.h"

#include "platform/learning/record_format.h"

namespace huruf {

namespace {
constexpr std::size_t kLinesShown = 3;
}

void RecordKeeper::tell(CornerLine line) {
    // Only a repeat of the latest line is dropped; an older one may appear again.
    if (!m_lines.empty() && m_lines.front() == line) return;
    // Must come before the insert, which moves the line away.
    if (m_told) m_told(line);
    m_lines.insert(m_lines.begin(), std::move(line));
    if (m_lines.size() > kLinesShown) m_lines.resize(kLinesShown);
}

void RecordKeeper::start() {
    if (!m_store) return;
    std::string problem;
    const std::optional<std::string> bytes = m_store->read(problem);
    if (!bytes) {
        // No bytes and no problem means nothing was kept, which is no news to report. Keeping
        // stays off either way.
        if (!problem.empty())
            tell({"تعذّرت قراءة التقدّم المحفوظ، فبدأ التطبيق من جديد",
                  "The kept progress could not be read (" + problem + "); the app started fresh."});
        return;
    }
    learning::DecodedRecord decoded = learning::decodeRecord(*bytes);
    if (!decoded.ok()) {
        const std::string where = m_store->setAside();
        tell({"رُفض الملف المحفوظ ووُضع جانبًا، فبدأ التطبيق من جديد",
              "The kept record was refused: " + decoded.why + ". It was set aside as " + where +
                  " and the app started fresh."});
        return;
    }
    m_record.replace(std::move(decoded.children));
    m_keeping = true;
    // Taken after replace(), so that loading does not itself count as a change to write back.
    m_written = m_record.changes();
}

void RecordKeeper::setKeeping(bool on) {
    if (!m_store || on == m_keeping) return;
    m_keeping = on;
    if (on) {
        tell({"يُحفظ تقدّم طفلك على هذا الجهاز", "Your child's progress is kept on this device."});
        // Writes at once rather than waiting for a change; if that fails, its line lands above the
        // one just told.
        write();
    } else {
        m_store->erase();
        // Forgets the earlier failure, so one after switching on again is told anew.
        m_failing = false;
        tell({"حُذف ما كان محفوظًا", "What was kept on this device has been deleted."});
    }
}

void RecordKeeper::keepIfChanged() {
    if (!m_store) return;
    if (std::optional<std::string> late = m_store->takeLateFailure()) storeFailed(*late);
    if (m_keeping && m_record.changes() != m_written) write();
}

void RecordKeeper::write() {
    // Noted before the outcome is known: a refused write is not tried again every frame, only
    // after the next change.
    m_written = m_record.changes();
    std::string problem;
    if (m_store->write(learning::encodeRecord(m_record.children()), problem)) {
        m_failing = false;
        return;
    }
    storeFailed(problem);
}

void RecordKeeper::storeFailed(const std::string& why) {
    if (m_failing) return;
    m_failing = true;
    tell({"تعذّر الحفظ على هذا الجهاز، ويستمر التطبيق",
          "The progress could not be kept (" + why + "). The app goes on; what this run learnt stays until it ends."});
}

void RecordKeeper::addChild() {
    // The first picture no child has yet.
    int picture = 0;
    const auto taken = [this](int p) {
        for (const learning::ChildRecord& child : m_record.children())
            if (child.picture == p) return true;
        return false;
    };
    while (picture < learning::kMostChildren - 1 && taken(picture)) ++picture;
    // The search stops at the last picture without testing it, so that one is used even if taken.
    // The new child is chosen only when the record accepted it, as the last entry.
    if (m_record.addChild(picture)) m_record.choose(m_record.children().size() - 1);
}

void RecordKeeper::removeChild(std::size_t child) { m_record.removeChild(child); }

std::string RecordKeeper::exportBytes() const { return learning::encodeRecord(m_record.children()); }

bool RecordKeeper::importBytes(std::string_view bytes) {
    // Decoded in full before the record is touched, so a refusal changes nothing.
    learning::DecodedRecord decoded = learning::decodeRecord(bytes);
    if (!decoded.ok()) {
        tell({"رُفض الملف ولم يتغيّر شيء", "The file was refused: " + decoded.why + ". Nothing was changed."});
        return false;
    }
    m_record.replace(std::move(decoded.children));
    tell({"استُورد التقدّم", "The progress in the file was imported."});
    // Stores the import now if keeping is on; otherwise it lives only in memory.
    keepIfChanged();
    return true;
}

void RecordKeeper::exportRecord() {
    if (!m_store) return;
    std::string where;
    // `where` holds the destination on success and the reason on failure.
    if (m_store->exportFile(exportBytes(), where))
        tell({"صُدّر التقدّم إلى ملف", "The progress was exported: " + where});
    else
        tell({"تعذّر التصدير", "The progress could not be exported (" + where + ")."});
}

void RecordKeeper::importRecord() {
    if (!m_store) return;
    // The answer may come later and captures `this`, so the keeper must still exist when it does.
    m_store->askImport([this](std::optional<std::string> bytes, std::string problem) {
        if (bytes)
            importBytes(*bytes);
        else if (!problem.empty())
            tell({"لا ملف للاستيراد", "Nothing to import: " + problem});
    });
}

}  // namespace huruf
