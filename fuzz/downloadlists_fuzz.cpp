// The two download list files of the member's config folder, as found on disk. Besides
// reading them, every list read is saved and read again: what the client writes must come
// back unchanged at the next start.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/fileutil.h"
#include "fuzzsupport.h"
#include "httpmgr/downloadlistfile.h"

namespace {

using namespace ts;

// Set once by LLVMFuzzerInitialize to the scratch home, ending with "/".
std::string& Folder() {
    static std::string folder;
    return folder;
}

// std::tie builds a tuple of references, so == compares every field both row kinds share.
template <class Row>
auto Common(const Row& row) {
    return std::tie(row.cwname, row.cwid, row.cworder, row.subjectname, row.subjectid,
                    row.subjectlitimg, row.handoutname, row.downloadtype, row.taskno, row.url,
                    row.path, row.taskname, row.totalfilesize, row.status);
}

// x != x holds only for NaN, so two NaN percents count as equal although NaN == NaN is false.
bool Same(const DownloadingListItemInfo& a, const DownloadingListItemInfo& b) {
    return Common(a) == Common(b) && a.localfilesize == b.localfilesize &&
           (a.downloadpercent == b.downloadpercent ||
            (a.downloadpercent != a.downloadpercent && b.downloadpercent != b.downloadpercent));
}

bool Same(const DownloadedListItemInfo& a, const DownloadedListItemInfo& b) {
    return Common(a) == Common(b) && a.downloadstamp == b.downloadstamp && a.viewtime == b.viewtime;
}

template <class Row>
bool SameRows(const std::vector<Row>& a, const std::vector<Row>& b) {
    // The four-iterator std::equal also fails when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Row& x, const Row& y) { return Same(x, y); });
}

void CheckDownloading(const std::string& path) {
    std::vector<DownloadingListItemInfo> rows = LoadDownloadingList(path);
    // The pointers address rows' elements, and rows is not resized afterwards, so they stay valid
    // through the save.
    std::vector<DownloadingListItemInfo*> saved;
    for (DownloadingListItemInfo& row : rows) {
        FUZZ_CHECK(row.totalfilesize >= 0);  // 0: not learnt yet, asked again by the next try
        saved.push_back(&row);
    }
    const std::string again = Folder() + "downloadinglist.json";
    FUZZ_CHECK(SaveDownloadingList(again, saved));  // marks the rows paused
    // The comparison is against rows after the save, so any change the save made to them is
    // expected back from the file.
    FUZZ_CHECK(SameRows(LoadDownloadingList(again), rows));
    RemovePath(again);
}

void CheckDownloaded(const std::string& path) {
    const std::vector<DownloadedListItemInfo> rows = ReadDownloadedList(path);
    std::vector<const DownloadedListItemInfo*> saved;
    for (const DownloadedListItemInfo& row : rows) {
        saved.push_back(&row);
    }
    const std::string again = Folder() + "downloadedlist.json";
    FUZZ_CHECK(SaveDownloadedList(again, saved));
    FUZZ_CHECK(SameRows(ReadDownloadedList(again), rows));
    RemovePath(again);

    // The display order holds the same rows, each subject's rows by their order.
    const std::vector<DownloadedListItemInfo> shown = LoadDownloadedList(path);
    FUZZ_CHECK(shown.size() == rows.size());
    std::vector<const DownloadedListItemInfo*> shownRows;
    // Pairwise over the shown rows: any earlier row of the same subject must not have a larger
    // cworder.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            FUZZ_CHECK(shown[j].subjectid != shown[i].subjectid ||
                       shown[j].cworder <= shown[i].cworder);
        }
        shownRows.push_back(&shown[i]);
    }
    for (const DownloadedListItemInfo& row : rows) {
        // Each stored row's position in the shown order must fall between -1 and the row count.
        const int at = DownloadedRowPosition(shownRows, row.subjectid, row.cworder);
        FUZZ_CHECK(at >= -1 && at <= static_cast<int>(shown.size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder() = fuzz::UseScratchHome();
    return 0;
}

// The same bytes are read both as a downloading list and as a downloaded list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "list.json";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    CheckDownloading(path);
    CheckDownloaded(path);
    return 0;
}
