// Row records of the classification bars and of the "more" popups that list classifications.
// Their first two text fields are what the routing puts into an operation: the one-level id,
// then the two-level id.
#pragma once

#include <string>

#include "pages/listitemrecord.h"

namespace ts {

struct OneLevelClassifyItemInfo : ClonableRecord<OneLevelClassifyItemInfo> {
    std::string id;
    std::string name;
    std::string groupName;
    bool first = false;
    bool selected = false;

    std::string TextField(int index) const override { return index == 0 ? id : ""; }
};

struct TwoLevelClassifyItemInfo : ClonableRecord<TwoLevelClassifyItemInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string name;
    std::string displayName;
    std::string parentId;
    std::string litimgPath;  // image cache
    std::string groupName;
    bool first = false;
    bool selected = false;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

// A row of a "more" popup: its text and the ids an item notification carries.
struct PopupRowInfo : ClonableRecord<PopupRowInfo> {
    std::string text;
    std::string oneLevelId;
    std::string twoLevelId;  // empty in the one-level popups

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

}  // namespace ts
