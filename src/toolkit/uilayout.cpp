/*
 * Places a container's children from their control settings instead of from Qt layout items.
 * Arrange walks the visible non-float children as a column, row, grid or overlay and returns the
 * extent used, plus each child's rectangle when asked. setGeometry applies those rectangles to
 * widgets, passes them to on-demand containers and then places floats at their own positions.
 * minimumSize and heightForWidth measure through cached calls of Arrange, and ContentChanged
 * clears those caches.
 */
#include "toolkit/uilayout.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

#include "toolkit/containerui.h"
#include "toolkit/controlwidget.h"

namespace ts {

namespace {

using Arr = CContainerUI::Arrangement;

// One child and the rectangle Arrange chose for it.
struct Placed {
    CControlUI* control;
    QRect rect;
};

// An upper bound below the lower one yields the lower bound: Clamp(5, 10, 3) is 10.
int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, std::max(lo, hi)));
}

// The visible children that take part in the flow.
std::vector<CControlUI*> FlowChildren(CContainerUI* owner) {
    std::vector<CControlUI*> out;
    for (int i = 0; i < owner->GetCount(); ++i) {
        CControlUI* c = owner->GetItemAt(i);
        if (c != nullptr && c->IsVisible() && !c->IsFloat()) out.push_back(c);
    }
    return out;
}

// A fixed height wins. Otherwise the control estimates itself at that width, and the estimate is
// kept within its min and max.
int WantedHeight(CControlUI* c, int width) {
    if (c->GetFixedHeight() > 0) return c->GetFixedHeight();
    SIZE s = c->EstimateSize(SIZE{width, 0});
    return Clamp(static_cast<int>(s.cy), c->GetMinHeight(), c->GetMaxHeight());
}

int WantedWidth(CControlUI* c, int height) {
    if (c->GetFixedWidth() > 0) return c->GetFixedWidth();
    SIZE s = c->EstimateSize(SIZE{0, height});
    return Clamp(static_cast<int>(s.cx), c->GetMinWidth(), c->GetMaxWidth());
}

// Splits `free` among stretchable items, respecting their min/max.
std::vector<int> Share(const std::vector<std::pair<int, int>>& minMax, int free) {
    // Items that hit a min or max take that bound and leave the pool, and the rest is split again
    // until no item is clamped. What remains is split evenly, with one extra pixel each for the
    // first items. Example: 300 among three items, one with max 50, gives each 100; that item
    // takes 50, and the 250 left gives the other two 125 each. With 251 left, the first gets 126.
    // Negative free space counts as 0.
    std::vector<int> out(minMax.size(), 0);
    std::vector<bool> done(minMax.size(), false);
    int left = std::max(0, free);
    size_t open = minMax.size();
    bool changed = true;
    while (open > 0 && changed) {
        changed = false;
        int each = open > 0 ? left / static_cast<int>(open) : 0;
        for (size_t i = 0; i < minMax.size(); ++i) {
            if (done[i]) continue;
            int v = Clamp(each, minMax[i].first, minMax[i].second);
            if (v != each) {
                out[i] = v;
                done[i] = true;
                left -= v;
                --open;
                changed = true;
            }
        }
    }
    if (open > 0) {
        int each = left / static_cast<int>(open);
        int extra = left - each * static_cast<int>(open);
        for (size_t i = 0; i < minMax.size(); ++i) {
            if (done[i]) continue;
            out[i] = each + (extra-- > 0 ? 1 : 0);
        }
    }
    return out;
}

// Places a child of fixed or full size inside a cell, honouring its padding and alignment.
QRect PlaceInCell(CControlUI* c, const QRect& cell, UINT hAlign, UINT vAlign) {
    // Padding acts as an outer margin: the cell shrinks by it first, and a size that would go
    // negative becomes 0.
    RECT p = c->GetPadding();
    QRect inner(cell.left() + p.left, cell.top() + p.top,
                std::max(0, cell.width() - static_cast<int>(p.left + p.right)),
                std::max(0, cell.height() - static_cast<int>(p.top + p.bottom)));
    // Without a fixed size the child fills the inner cell within its min and max. Alignment moves
    // only a child smaller than the cell; with neither flag set, the child stays at the left or
    // top.
    int w = c->GetFixedWidth() > 0 ? c->GetFixedWidth()
                                   : Clamp(inner.width(), c->GetMinWidth(), c->GetMaxWidth());
    int h = c->GetFixedHeight() > 0 ? c->GetFixedHeight()
                                    : Clamp(inner.height(), c->GetMinHeight(), c->GetMaxHeight());
    int x = inner.left();
    int y = inner.top();
    if (w < inner.width()) {
        if (hAlign & DT_CENTER)
            x += (inner.width() - w) / 2;
        else if (hAlign & DT_RIGHT)
            x += inner.width() - w;
    }
    if (h < inner.height()) {
        if (vAlign & DT_VCENTER)
            y += (inner.height() - h) / 2;
        else if (vAlign & DT_BOTTOM)
            y += inner.height() - h;
    }
    return QRect(x, y, w, h);
}

// Lays out the children inside `area` (insets already removed). `scrollV`/`scrollH` say the
// area grows in that direction instead of sharing. Returns the extent used.
QSize Arrange(CContainerUI* owner, const QRect& area, bool scrollV, bool scrollH,
              std::vector<Placed>* out) {
    const std::vector<CControlUI*> kids = FlowChildren(owner);
    const int pad = owner->GetChildPadding();
    const Arr arr = owner->GetArrangement();
    QSize used(0, 0);
    if (kids.empty()) return used;

    if (arr == Arr::Vertical || arr == Arr::Horizontal) {
        const bool vert = arr == Arr::Vertical;
        const bool grows = vert ? scrollV : scrollH;
        const int length = vert ? area.height() : area.width();
        const int across = vert ? area.width() : area.height();
        std::vector<int> sizes(kids.size(), 0);
        std::vector<std::pair<int, int>> stretchMinMax;
        std::vector<size_t> stretchIdx;
        // fixedSum starts with the gaps between children: five children with padding 4 give 16,
        // before their own sizes and margins are added.
        int fixedSum = pad * static_cast<int>(kids.size() - 1);
        for (size_t i = 0; i < kids.size(); ++i) {
            CControlUI* c = kids[i];
            RECT p = c->GetPadding();
            int margins =
                vert ? static_cast<int>(p.top + p.bottom) : static_cast<int>(p.left + p.right);
            int fixed = vert ? c->GetFixedHeight() : c->GetFixedWidth();
            // In the direction that grows with a scroll bar, a child without a fixed size is
            // measured at the cross size minus its margins, so it takes its natural size instead
            // of a share.
            if (fixed <= 0 && grows) {
                int acrossInner = across - (vert ? static_cast<int>(p.left + p.right)
                                                 : static_cast<int>(p.top + p.bottom));
                fixed = vert ? WantedHeight(c, acrossInner) : WantedWidth(c, acrossInner);
            }
            if (fixed > 0) {
                sizes[i] = fixed;
                fixedSum += fixed + margins;
            } else {
                fixedSum += margins;
                stretchIdx.push_back(i);
                stretchMinMax.emplace_back(vert ? c->GetMinHeight() : c->GetMinWidth(),
                                           vert ? c->GetMaxHeight() : c->GetMaxWidth());
            }
        }
        // length − fixedSum is the free space; when it is negative, each stretchable child gets
        // only its minimum.
        std::vector<int> shares = Share(stretchMinMax, length - fixedSum);
        int total = fixedSum;
        for (size_t k = 0; k < stretchIdx.size(); ++k) {
            sizes[stretchIdx[k]] = shares[k];
            total += shares[k];
        }
        // Alignment of the whole run when it does not fill the area.
        int offset = 0;
        // Only a run without stretchable children can leave space to align. Example: length 200
        // and total 120 give an offset of 40 when centered and 80 when aligned to the bottom or
        // right.
        if (stretchIdx.empty() && total < length) {
            UINT align = vert ? owner->GetChildVAlign() : owner->GetChildAlign();
            if (align & (vert ? DT_VCENTER : DT_CENTER))
                offset = (length - total) / 2;
            else if (align & (vert ? DT_BOTTOM : DT_RIGHT))
                offset = length - total;
        }
        int pos = (vert ? area.top() : area.left()) + offset;
        int maxAcross = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            CControlUI* c = kids[i];
            RECT p = c->GetPadding();
            QRect cell;
            if (vert) {
                cell = QRect(area.left(), pos, area.width(),
                             sizes[i] + static_cast<int>(p.top + p.bottom));
                pos += cell.height() + pad;
            } else {
                cell = QRect(pos, area.top(), sizes[i] + static_cast<int>(p.left + p.right),
                             area.height());
                pos += cell.width() + pad;
            }
            // The cell spans the whole cross size. PlaceInCell aligns the child across it, and the
            // length is then forced back to the computed size.
            QRect r;
            if (vert) {
                r = PlaceInCell(c, cell, owner->GetChildAlign(), DT_TOP);
                r.setHeight(sizes[i]);
                // A list's rows take the width they are given: measuring every row's natural
                // width (its texts) whenever a parent asks for the size without a width, as a
                // scroll area does for its size hint, would cost a pass over all of them.
                if (area.width() == 0 && c->GetFixedWidth() <= 0 && !owner->RealisesOnDemand())
                    r.setWidth(WantedWidth(c, sizes[i]));
            } else {
                r = PlaceInCell(c, cell, DT_LEFT, owner->GetChildVAlign());
                r.setWidth(sizes[i]);
                // In a row measured without a height, the child takes its own wanted height
                // instead of 0.
                if (area.height() == 0 && c->GetFixedHeight() <= 0)
                    r.setHeight(WantedHeight(c, sizes[i]));
            }
            // maxAcross is the farthest cross edge reached, measured from the area's start and
            // including the child's trailing margin.
            maxAcross = std::max(maxAcross,
                                 vert ? r.right() - area.left() + 1 + static_cast<int>(p.right)
                                      : r.bottom() - area.top() + 1 + static_cast<int>(p.bottom));
            if (out != nullptr) out->push_back({c, r});
        }
        // pos ends one gap past the last child, so that gap is subtracted.
        int extent = pos - pad - (vert ? area.top() : area.left());
        used = vert ? QSize(maxAcross, extent) : QSize(extent, maxAcross);
        return used;
    }

    if (arr == Arr::Tile) {
        SIZE item = owner->GetTileItemSize();
        int cols = owner->GetTileColumns();
        // With no column count, as many cells of the item width (100 if unset) fit as the gaps
        // allow, and never fewer than 1. Example: width 430, padding 10 and item 100 give
        // (430+10)/(100+10) = 4 columns.
        if (cols <= 0) {
            int cw = item.cx > 0 ? static_cast<int>(item.cx) : 100;
            cols = std::max(1, (area.width() + pad) / (cw + pad));
        }
        // Without an item width the columns share the width left after the gaps: 4 columns in 430
        // with padding 10 are (430−30)/4 = 100 wide.
        int cellW = item.cx > 0 ? static_cast<int>(item.cx)
                                : std::max(0, (area.width() - pad * (cols - 1)) / cols);
        int y = area.top();
        size_t i = 0;
        int maxRight = 0;
        while (i < kids.size()) {
            int rowH = 0;
            size_t rowStart = i;
            for (int col = 0; col < cols && i < kids.size(); ++col, ++i) {
                CControlUI* c = kids[i];
                RECT p = c->GetPadding();
                // A row is as tall as its tallest cell. Each cell's height is the item height if
                // set; otherwise it is the child's wanted height at the cell width plus its
                // vertical margins.
                int h = item.cy > 0 ? static_cast<int>(item.cy)
                                    : WantedHeight(c, cellW - static_cast<int>(p.left + p.right)) +
                                          static_cast<int>(p.top + p.bottom);
                rowH = std::max(rowH, h);
            }
            for (size_t k = rowStart; k < i; ++k) {
                int col = static_cast<int>(k - rowStart);
                QRect cell(area.left() + col * (cellW + pad), y, cellW, rowH);
                QRect r =
                    PlaceInCell(kids[k], cell, owner->GetChildAlign(), owner->GetChildVAlign());
                maxRight = std::max(maxRight, cell.right() - area.left() + 1);
                if (out != nullptr) out->push_back({kids[k], r});
            }
            y += rowH + pad;
        }
        used = QSize(maxRight, y - pad - area.top());
        return used;
    }

    // Overlay: every child gets the whole area.
    for (CControlUI* c : kids) {
        QRect cell = area;
        // When the overlay scrolls vertically, the cell grows to the child's wanted height if that
        // exceeds the area.
        if (scrollV)
            cell.setHeight(std::max(
                area.height(), WantedHeight(c, area.width()) +
                                   static_cast<int>(c->GetPadding().top + c->GetPadding().bottom)));
        QRect r = PlaceInCell(c, cell, owner->GetChildAlign(), owner->GetChildVAlign());
        used = used.expandedTo(QSize(r.right() - area.left() + 1, r.bottom() - area.top() + 1));
        if (out != nullptr) out->push_back({c, r});
    }
    return used;
}

}  // namespace

UiLayout::UiLayout(CContainerUI* owner) : m_owner(owner) {
    // All spacing comes from the container's own settings, so Qt's margins and spacing are zero,
    // and no size constraint is put on the host widget.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

void UiLayout::addItem(QLayoutItem* item) {
    // The layout receives ownership of each item passed here and keeps none, so the item is
    // deleted at once.
    delete item;
}

SIZE UiLayout::ContentSize(CContainerUI* owner, int width, int height) {
    RECT in = owner->GetInset();
    QRect area(0, 0, std::max(0, width - static_cast<int>(in.left + in.right)),
               std::max(0, height - static_cast<int>(in.top + in.bottom)));
    // Only a horizontal arrangement grows sideways; vertical, tile and overlay arrangements grow
    // downward.
    bool growV = owner->GetArrangement() != CContainerUI::Arrangement::Horizontal;
    bool growH = owner->GetArrangement() == CContainerUI::Arrangement::Horizontal;
    QSize used = Arrange(owner, area, growV, growH, nullptr);
    // The insets are added back so the result is an outer size.
    return SIZE{used.width() + in.left + in.right, used.height() + in.top + in.bottom};
}

QSize UiLayout::sizeHint() const {
    return minimumSize();
}

QSize UiLayout::minimumSize() const {
    // Without scrolling, the content imposes no minimum and is fitted into whatever size it is
    // given.
    if (!m_owner->IsVScrollEnabled() && !m_owner->IsHScrollEnabled()) return QSize(0, 0);
    QWidget* host = parentWidget();
    int width = host != nullptr ? host->width() : 0;
    int height = host != nullptr ? host->height() : 0;
    // Inside a scroll area the host sits under the viewport, so the host's grandparent is checked,
    // and the viewport's size is used instead of the host's.
    if (auto* area = host != nullptr
                         ? qobject_cast<QScrollArea*>(host->parentWidget()
                                                          ? host->parentWidget()->parentWidget()
                                                          : nullptr)
                         : nullptr) {
        width = area->viewport()->width();
        height = area->viewport()->height();
    }
    // The minimum is recomputed only when the measured size changes. Only the scrolling directions
    // report a minimum; the other stays 0.
    if (m_minFor == QSize(width, height)) return m_min;
    SIZE s = ContentSize(m_owner, width, height);
    m_minFor = QSize(width, height);
    m_min = QSize(m_owner->IsHScrollEnabled() ? static_cast<int>(s.cx) : 0,
                  m_owner->IsVScrollEnabled() ? static_cast<int>(s.cy) : 0);
    return m_min;
}

bool UiLayout::hasHeightForWidth() const {
    // Height depends on width only for content that scrolls vertically and not sideways.
    return m_owner->IsVScrollEnabled() && !m_owner->IsHScrollEnabled();
}

int UiLayout::heightForWidth(int width) const {
    return static_cast<int>(ContentSizeFor(width).cy);
}

SIZE UiLayout::ContentSizeFor(int width) const {
    // Cached entries are looked up by width. A miss overwrites the four slots in turn with a
    // measurement at height 0.
    for (const HeightFor& known : m_hfw)
        if (known.width == width) return known.size;
    HeightFor& slot = m_hfw[m_hfwNext];
    m_hfwNext = (m_hfwNext + 1) % kWidthsKept;
    slot = HeightFor{width, ContentSize(m_owner, width, 0)};
    return slot.size;
}

void UiLayout::invalidate() {
    // Children being given their widgets are placed already: showing them changes nothing the
    // layout computed, and a long list would be arranged again after every scroll step.
    if (m_owner->IsRealising()) return;
    // For containers that do not realise on demand, every invalidation counts as a content change
    // and drops all caches. On-demand containers keep their caches, and only Qt's own state is
    // reset.
    if (!m_owner->RealisesOnDemand()) {
        ContentChanged();
        return;
    }
    QLayout::invalidate();
}

void UiLayout::ContentChanged() {
    // Width −1 and m_minFor (−1, −1) never match a real query, so the next query arranges again;
    // an empty m_arrangedFor makes setGeometry place the children again.
    for (HeightFor& known : m_hfw) known = HeightFor{};
    m_minFor = QSize(-1, -1);
    m_arrangedFor = QRect();
    QLayout::invalidate();
}

void UiLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // A list or grid placed in this rectangle already, its content unchanged, keeps its places
    // (its rows with widgets have theirs).
    if (m_owner->RealisesOnDemand() && rect == m_arrangedFor && m_owner->HasPlacement()) return;
    RECT in = m_owner->GetInset();
    // The insets are removed to get the area the children flow in.
    QRect area(rect.left() + in.left, rect.top() + in.top,
               std::max(0, rect.width() - static_cast<int>(in.left + in.right)),
               std::max(0, rect.height() - static_cast<int>(in.top + in.bottom)));
    std::vector<Placed> placed;
    Arrange(m_owner, area, m_owner->IsVScrollEnabled(), m_owner->IsHScrollEnabled(), &placed);
    for (const Placed& p : placed) {
        // Children without a widget get no geometry here; on-demand containers learn their places
        // through OnArranged below.
        if (QWidget* w = p.control->HasWidget() ? p.control->GetWidget() : nullptr)
            w->setGeometry(p.rect);
    }
    if (m_owner->RealisesOnDemand()) {
        std::vector<std::pair<CControlUI*, RECT>> rects;
        rects.reserve(placed.size());
        for (const Placed& p : placed)
            rects.emplace_back(p.control, RECT{p.rect.left(), p.rect.top(), p.rect.right() + 1,
                                               p.rect.bottom() + 1});
        m_owner->OnArranged(std::move(rects));
        m_arrangedFor = rect;
    }
    // Floats: at their own position, relative to the container.
    for (int i = 0; i < m_owner->GetCount(); ++i) {
        CControlUI* c = m_owner->GetItemAt(i);
        if (c == nullptr || !c->IsFloat() || !c->HasWidget()) continue;
        RECT f = c->GetFloatPos();
        // The position's own size first: code moves and resizes floats with SetFloatPos.
        int w = f.right > f.left ? static_cast<int>(f.right - f.left) : c->GetFixedWidth();
        int h = f.bottom > f.top ? static_cast<int>(f.bottom - f.top) : c->GetFixedHeight();
        // A float with neither a sized position nor a fixed size stretches from its offset to the
        // container's right or bottom edge.
        if (w <= 0) w = rect.width() - f.left;
        if (h <= 0) h = rect.height() - f.top;
        c->GetWidget()->setGeometry(rect.left() + f.left, rect.top() + f.top, w, h);
        // Raised so floats stay above the children placed in the flow.
        c->GetWidget()->raise();
    }
}

}  // namespace ts
