/*
 * Builds the one-level and two-level classification bars from classification replies and returns
 * the id that ends up chosen, even when no bar control exists. The one-level fill picks the wanted
 * id only when it is in the list. The two-level fill first narrows the full list to the children
 * of one parent. Each fill clears the bar and gives all its buttons one group name from
 * NewUniqueId.
 */
#include "pages/classifybars.h"

#include <algorithm>
#include <vector>

#include "core/cachetree.h"
#include "core/format.h"
#include "pages/classifybarui.h"

namespace ts {

std::string FillOneLevelBar(ClassifyBarUI* bar, const CourseClassListReply& oneLevel,
                            const std::string& wantedId) {
    const std::vector<CourseClassItem>& items = oneLevel.courseClassList;
    if (items.empty()) {
        if (bar != nullptr) {
            bar->RemoveAll();
        }
        return {};
    }
    // An empty wantedId never matches, so the first item is chosen; e.g. items a, b, c with wanted
    // "x" select and return a.
    const bool found =
        !wantedId.empty() && std::any_of(items.begin(), items.end(),
                                         [&](const auto& item) { return item.id == wantedId; });
    const std::string chosen = found ? wantedId : items.front().id;
    if (bar == nullptr) {
        return chosen;
    }
    bar->RemoveAll();
    const std::string group = NewUniqueId();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto record = std::make_shared<OneLevelClassifyItemInfo>();
        record->id = items[i].id;
        record->name = items[i].courseClassName;
        record->groupName = group;
        record->first = i == 0;
        record->selected = found ? items[i].id == wantedId : i == 0;
        bar->AddButton(record, record->name, record->name, group, record->first, record->selected);
    }
    return chosen;
}

std::string FillTwoLevelBar(ClassifyBarUI* bar, const CourseClassListReply& all,
                            const std::string& oneLevelId, const std::string& wantedId) {
    // These are pointers into all.courseClassList, so they stay valid only while that reply lives,
    // which covers this call.
    std::vector<const CourseClassItem*> children;
    for (const CourseClassItem& item : all.courseClassList) {
        if (item.pId == oneLevelId) {
            children.push_back(&item);
        }
    }
    const bool found =
        !wantedId.empty() && std::any_of(children.begin(), children.end(),
                                         [&](const auto* item) { return item->id == wantedId; });
    if (bar != nullptr) {
        bar->RemoveAll();
        const std::string group = NewUniqueId();
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto record = std::make_shared<TwoLevelClassifyItemInfo>();
            record->oneLevelId = oneLevelId;
            record->twoLevelId = children[i]->id;
            record->name = children[i]->courseClassName;
            record->displayName = children[i]->courseClassName;
            record->parentId = children[i]->pId;
            record->litimgPath = GetCachedImagePath(children[i]->litimg);
            record->groupName = group;
            record->first = i == 0;
            record->selected = found ? children[i]->id == wantedId : i == 0;
            bar->AddButton(record, record->displayName, record->name, group, record->first,
                           record->selected);
        }
    }
    // Unlike the one-level fill, a given wanted id is returned even when no child matches it; in
    // that case the bar still selects the first child.
    if (!wantedId.empty()) {
        return wantedId;
    }
    return children.empty() ? std::string() : children.front()->id;
}

}  // namespace ts
