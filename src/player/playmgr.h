// PlayMgr: the play list of the player window, its current entry (1-based, 0 = none) and the
// index given to the most recently added entry. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/playiteminfo.h"

namespace ts {

class PlayMgr {
  public:
    static PlayMgr& Instance();
    static void SetInstance(PlayMgr* instance);

    void Clear();
    // Appends the entry and returns its index; 0 (nothing added) for an empty cwid.
    std::int32_t Add(PlayItemInfo entry);
    // Makes index current (at least 1, at most the last index) and loads it when needed.
    void Select(std::int32_t index);
    void EnsureLoaded();
    // Loads the current entry again (its collected state changed).
    void Reload();

    // Fills entry from getNetCourseInfo; false when nobody is signed in or the reply is empty.
    bool Call_GetNetCourseInfo(const std::string& cwid, PlayItemInfo& entry);
    // Copies the entry with that cwid out, loading it first. An online entry that cannot be
    // loaded is refused; an offline one is handed out anyway (it plays without the service).
    bool GetCoursewareInfoByCwid(const std::string& cwid, PlayItemInfo& entry);

    const std::vector<PlayItemInfo>& Items() const { return m_items; }
    std::int32_t GetCurIndex() const { return m_curIndex; }
    std::int32_t GetLastIndex() const { return m_lastIndex; }
    // The current entry, or nullptr when there is none.
    const PlayItemInfo* Current() const;
    const PlayItemInfo* At(std::int32_t index) const;

  private:
    PlayItemInfo* MutableAt(std::int32_t index);

    std::vector<PlayItemInfo> m_items;
    std::int32_t m_curIndex = 0;
    std::int32_t m_lastIndex = 0;
};

}  // namespace ts
