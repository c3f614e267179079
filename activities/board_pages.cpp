/*
 * Works out by arithmetic which entries belong to a page and applies that to the clip's siblings
 * on the parent board. The frame action takes the frame number as the page, sets the visibility of
 * the entries by name, then binds the arrows, whose clicks show the neighbouring frame. The row
 * stays constant; the page last shown is the one thing remembered.
 */
#include "activities/board_pages.h"

#include <algorithm>

#include "platform/runtime/clip.h"

namespace huruf {

namespace {

std::string numbered(const PageName& name, int entry) {
    std::string number = std::to_string(entry);
    // The test keeps the unsigned subtraction from wrapping when the number is already long
    // enough; with 2 digits, 7 becomes 07 and 28 stays 28.
    if (static_cast<int>(number.size()) < name.digits) number.insert(0, name.digits - number.size(), '0');
    return std::string(name.prefix) + number;
}

}  // namespace

int pageCount(const PagesRow& row) {
    // Rounds up, so 28 entries at 15 a page give 42 / 15 = 2 pages.
    return row.perPage > 0 ? (row.entries + row.perPage - 1) / row.perPage : 0;
}

std::vector<std::string> namesOnPage(const PagesRow& row, int page) {
    std::vector<std::string> names;
    if (page < 1 || page > pageCount(row)) return names;
    const int first = (page - 1) * row.perPage + 1;
    // The last page may be short: page 2 of those 28 runs from 16 to min(28, 30) = 28.
    const int last = std::min(row.entries, page * row.perPage);
    for (int entry = first; entry <= last; ++entry)
        for (const PageName& name : row.names) names.push_back(numbered(name, entry));
    return names;
}

void BoardPages::frameAction(Clip& self, int frame) {
    self.stop();
    const int pages = pageCount(m_row);
    if (frame < 1 || frame > pages) return;
    showPage(self, frame);
    Clip* clip = &self;
    // An arrow that has no page to go to is not placed on that frame; binding skips it.
    if (frame < pages)
        self.at(kNext).bind(EventType::Click, "nextPage", [clip, frame](Event&) { clip->showFrame(frame + 1); });
    if (frame > 1)
        self.at(kPrevious).bind(EventType::Click, "previousPage", [clip, frame](Event&) { clip->showFrame(frame - 1); });
}

void BoardPages::showPage(Clip& self, int page) {
    m_page = page;
    Clip* board = self.parent();
    if (!board) return;
    for (int other = 1; other <= pageCount(m_row); ++other)
        for (const std::string& name : namesOnPage(m_row, other))
            if (DisplayObject* entry = board->child(name)) entry->setVisible(other == page);
}

std::optional<std::int32_t> BoardPages::field(std::string_view name) const {
    if (name == "page") return m_page;
    return std::nullopt;
}

}  // namespace huruf
