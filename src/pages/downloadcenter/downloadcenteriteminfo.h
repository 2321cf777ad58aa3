// Row records of the download centre: a resource type of a classification and a resource.
// First text fields: the one-level and two-level classification ids.
#pragma once

#include <string>

#include "pages/listitemrecord.h"

namespace ts {

struct DowntypeInfo : ClonableRecord<DowntypeInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string typeId;
    std::string typeName;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

struct DownitemInfo : ClonableRecord<DownitemInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string typeId;
    std::string typeName;
    std::string id;
    std::string attrName;
    std::string attrAddress;
    std::string extend;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

}  // namespace ts
