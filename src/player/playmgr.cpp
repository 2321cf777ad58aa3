// Holds the player's play list as a process-wide instance: Add appends bare entries numbered from
// 1, and Select makes one current and loads its details. EnsureLoaded fetches from
// getNetCourseInfo only once per entry, Reload always fetches again, and GetCoursewareInfoByCwid
// copies a loaded entry out by key. Index 0 means there is no current entry.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/playmgr.h"

#include "core/globalmgr.h"
#include "core/instanceslot.h"
#include "core/log.h"
#include "httpmgr/fetchimage.h"
#include "httpmgr/homepagedatamgr.h"

namespace ts {

namespace {
// Instance returns whatever object SetInstance last placed in this slot.
InstanceSlot<PlayMgr> g_instance("PlayMgr");
}

PlayMgr& PlayMgr::Instance() {
    return g_instance.Get();
}

void PlayMgr::SetInstance(PlayMgr* instance) {
    g_instance.Set(instance);
}

void PlayMgr::Clear() {
    m_items.clear();
    m_curIndex = 0;
    m_lastIndex = 0;
}

// Indices follow the order of Add, so index equals position plus one. Adding three entries gives
// 1, 2 and 3, leaves m_lastIndex at 3 and makes entry 1 current.
std::int32_t PlayMgr::Add(PlayItemInfo entry) {
    if (entry.cwid.empty()) {
        return 0;
    }
    if (m_curIndex == 0) {
        m_curIndex = 1;
    }
    entry.index = static_cast<std::int32_t>(m_items.size()) + 1;
    m_items.push_back(std::move(entry));
    m_lastIndex = m_items.back().index;
    return m_lastIndex;
}

void PlayMgr::Select(std::int32_t index) {
    // Clamps the index to the list: 0 or a negative value becomes 1, and 7 with a last index of 3
    // becomes 3.
    m_curIndex = index <= 1 ? 1 : std::min(index, m_lastIndex);
    EnsureLoaded();
}

void PlayMgr::EnsureLoaded() {
    PlayItemInfo* entry = MutableAt(m_curIndex);
    // A failed fetch leaves loaded false, so the next Select tries again.
    if (entry != nullptr && !entry->loaded) {
        Call_GetNetCourseInfo(entry->cwid, *entry);
    }
}

void PlayMgr::Reload() {
    if (PlayItemInfo* entry = MutableAt(m_curIndex)) {
        Call_GetNetCourseInfo(entry->cwid, *entry);
    }
}

bool PlayMgr::Call_GetNetCourseInfo(const std::string& cwid, PlayItemInfo& entry) {
    if (cwid.empty()) {
        return false;
    }
    // Without a signed-in member nothing is fetched, and the entry keeps its bare fields.
    if (!IsLoggedIn()) {
        TS_WRITE_LOG("用户未登录");
        return false;
    }
    NetCourseInfoReply reply;
    // flag true: the service counts the view and puts it into the play history.
    HomePageDataMgr::Instance().getNetCourseInfo(cwid, GetMemberId(), true, reply);
    // An empty reply leaves the entry exactly as it was.
    if (reply.netCourseInfoList.empty()) {
        return false;
    }
    const NetCourseInfoItem& info = reply.netCourseInfoList.front();
    entry.videoAddress = info.playUrl;
    entry.remark = info.remark;
    entry.viewCount = info.lookNum;
    entry.collected = info.isCollect;
    entry.subjectId = info.netCourseId;
    entry.subjectName = info.netCourseName;
    entry.subjectImage = FetchImage(info.netCourseImg);
    entry.teacherName = info.teacherName;
    entry.teacherPhoto = FetchImage(info.teacherPhoto);
    entry.teacherInfo = info.teacherInfo;
    entry.document = info.document;
    entry.netCourseImg = info.netCourseImg;
    // The list name is kept when the reply carries no name.
    if (!info.name.empty()) {
        entry.name = info.name;
    }
    entry.loaded = true;
    return true;
}

bool PlayMgr::GetCoursewareInfoByCwid(const std::string& cwid, PlayItemInfo& entry) {
    for (PlayItemInfo& item : m_items) {
        if (item.cwid != cwid) {
            continue;
        }
        // Relies on short-circuiting: a loaded entry skips the fetch. Only the first entry with
        // this cwid is used; later duplicates are never reached.
        if (!item.loaded && !Call_GetNetCourseInfo(cwid, item) && item.online) {
            TS_WRITE_LOG("获取播放详细信息失败");
            return false;
        }
        entry = item;
        return true;
    }
    return false;
}

const PlayItemInfo* PlayMgr::Current() const {
    return At(m_curIndex);
}

const PlayItemInfo* PlayMgr::At(std::int32_t index) const {
    // Valid indices run from 1 to the list size, so 0 and any index past the end give nullptr.
    if (index < 1 || index > static_cast<std::int32_t>(m_items.size())) {
        return nullptr;
    }
    return &m_items[static_cast<std::size_t>(index - 1)];
}

PlayItemInfo* PlayMgr::MutableAt(std::int32_t index) {
    return const_cast<PlayItemInfo*>(At(index));
}

}  // namespace ts
