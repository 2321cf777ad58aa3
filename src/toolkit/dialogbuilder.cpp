/*
 * Turns XML layout markup (tinyxml2) into trees of controls. Create loads markup text or a
 * resolved file, then builds on the UI thread. A "Window" root pushes its attributes and resource
 * elements into the paint manager and builds its first control child. Any other root is built by
 * TreeBuilder, which applies per-class defaults, then named styles, then the element's own
 * attributes, then its children and includes. When such a tree came from markup alone and holds
 * only copyable classes, a copy is kept as a prototype; later builds with the same manager and
 * unchanged attribute lists copy it instead. The result is added to pParent's container, or else
 * given to the manager's InitControls.
 */
#include "toolkit/dialogbuilder.h"

#include <tinyxml2.h>

#include <functional>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "core/log.h"
#include "toolkit/comboui.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/editui.h"
#include "toolkit/gifanimui.h"
#include "toolkit/horizontallayoutui.h"
#include "toolkit/labelui.h"
#include "toolkit/listcontainerelementui.h"
#include "toolkit/listlabelelementui.h"
#include "toolkit/listrows.h"
#include "toolkit/listui.h"
#include "toolkit/optionui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/progressui.h"
#include "toolkit/richeditui.h"
#include "toolkit/sliderui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/textmarkup.h"
#include "toolkit/tilelayoutui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"
#include "toolkit/verticallayoutui.h"
#include "toolkit/webbrowserui.h"

namespace ts {

using namespace ui_util;

namespace {

constexpr int kMaxIncludeDepth = 8;

std::string Attr(const tinyxml2::XMLElement* el, const char* name) {
    // A missing attribute yields an empty string.
    const char* v = el->Attribute(name);
    return v != nullptr ? std::string(v) : std::string();
}

// Styles of a window's layout are kept with the per-class defaults under this prefix.
std::string StyleKey(const std::string& name) {
    // Example: style "title" is stored as "style:title", so it cannot collide with a class's
    // defaults held in the same table.
    return "style:" + name;
}

void ApplyWindowAttributes(const tinyxml2::XMLElement* win, CPaintManagerUI* pm) {
    for (const tinyxml2::XMLAttribute* a = win->FirstAttribute(); a != nullptr; a = a->Next()) {
        // Attribute names match case-insensitively; names not listed are ignored.
        const std::string name = ToLower(a->Name());
        const std::string value = a->Value();
        if (name == "size") {
            SIZE s = ParseSize(value);
            pm->SetInitSize(static_cast<int>(s.cx), static_cast<int>(s.cy));
        } else if (name == "mininfo") {
            SIZE s = ParseSize(value);
            pm->SetMinInfo(static_cast<int>(s.cx), static_cast<int>(s.cy));
        } else if (name == "maxinfo") {
            SIZE s = ParseSize(value);
            pm->SetMaxInfo(static_cast<int>(s.cx), static_cast<int>(s.cy));
        } else if (name == "caption") {
            pm->SetCaptionRect(ParseRect(value));
        } else if (name == "sizebox") {
            pm->SetSizeBox(ParseRect(value));
        } else if (name == "roundcorner") {
            SIZE s = ParseSize(value);
            pm->SetRoundCorner(static_cast<int>(s.cx), static_cast<int>(s.cy));
        } else if (name == "shadow" || name == "shadowsize") {
            pm->SetShadowSize(ParseInt(value));
        } else if (name == "bordercolor") {
            pm->SetWindowBorderColor(ParseColorAttr(value));
        } else if (name == "defaultfontcolor") {
            pm->SetDefaultFontColor(ParseColorAttr(value));
        } else if (name == "disabledfontcolor") {
            pm->SetDefaultDisabledColor(ParseColorAttr(value));
        } else if (name == "accentcolor") {
            pm->SetAccentColor(ParseColorAttr(value));
        } else if (name == "role") {
            pm->SetWindowRole(ToLower(value));
        } else if (name == "focus") {
            pm->SetInitialFocus(value);
        }
    }
}

void ApplyWindowResource(const tinyxml2::XMLElement* el, CPaintManagerUI* pm) {
    const std::string kind = ToLower(el->Name());
    if (kind == "font") {
        TFontInfoUI font;
        font.sName = Attr(el, "name");
        // Size defaults to 13 and id to -1; a font with an id is registered under it, one without
        // an id only replaces the default font when marked default, and any other font is dropped.
        font.iSize = ParseInt(Attr(el, "size"), 13);
        font.bBold = ParseBool(Attr(el, "bold"));
        font.bUnderline = ParseBool(Attr(el, "underline"));
        font.bItalic = ParseBool(Attr(el, "italic"));
        int id = ParseInt(Attr(el, "id"), -1);
        bool def = ParseBool(Attr(el, "default"));
        if (id >= 0)
            pm->AddFont(id, font, def);
        else if (def)
            pm->SetDefaultFont(font);
    } else if (kind == "default") {
        pm->AddDefaultAttributeList(Attr(el, "name"), Attr(el, "value"));
    } else if (kind == "style") {
        pm->AddDefaultAttributeList(StyleKey(Attr(el, "name")), Attr(el, "value"));
    }
}

bool IsResourceElement(const std::string& lower) {
    // These elements never become controls; "image" is accepted here yet applies nothing in
    // ApplyWindowResource.
    return lower == "font" || lower == "default" || lower == "style" || lower == "image";
}

class TreeBuilder {
  public:
    TreeBuilder(IDialogBuilderCallback* cb, CPaintManagerUI* pm, const std::string& source)
        : m_cb(cb), m_pm(pm), m_source(source) {}

    // Whether the tree came from its markup alone (no callback asked, nothing included or
    // skipped), so that a copy of it is what building it again would give.
    bool FromMarkupAlone() const { return m_fromMarkupAlone; }
    // The manager's named attribute lists the tree was built with, and what they held.
    std::vector<std::pair<std::string, std::string>> TakeLookups() { return std::move(m_lookups); }

    // Builds the element and its subtree; nullptr when it yields no control.
    CControlUI* Build(const tinyxml2::XMLElement* el, int depth) {
        // The class name keeps its case for the callback and the per-class defaults lookup; only
        // the resource test uses the lower-cased form.
        const std::string cls = el->Name();
        const std::string lower = ToLower(cls);
        if (IsResourceElement(lower)) return nullptr;
        CControlUI* ctrl = CDialogBuilder::CreateBuiltinControl(cls);
        // The callback is asked only for classes that are not built in, and asking marks the tree
        // as not reproducible from markup.
        if (ctrl == nullptr && m_cb != nullptr) {
            m_fromMarkupAlone = false;
            ctrl = m_cb->CreateControl(cls);
        }
        // An unknown class is logged with its source and line, and the element is dropped with its
        // whole subtree.
        if (ctrl == nullptr) {
            m_fromMarkupAlone = false;
            TS_WRITE_LOG("unknown control class \"" + cls + "\" in " + m_source + " line " +
                         std::to_string(el->GetLineNum()) + ", skipped");
            return nullptr;
        }
        if (m_pm != nullptr) {
            // Per-class defaults go first, so styles and the element's own attributes override
            // them.
            std::string defaults = Lookup(cls);
            if (!defaults.empty()) ctrl->ApplyAttributeList(defaults);
        }
        // Named styles first, so the element's own attributes win over them.
        for (const tinyxml2::XMLAttribute* a = el->FirstAttribute(); a != nullptr; a = a->Next()) {
            if (ToLower(a->Name()) != "style" || m_pm == nullptr) continue;
            // The style value is a space-separated list of names; each is trimmed and looked up,
            // and empty or unknown names apply nothing.
            for (const std::string& s : Split(a->Value(), ' ')) {
                std::string list = Lookup(StyleKey(Trim(s)));
                if (!list.empty()) ctrl->ApplyAttributeList(list);
            }
        }
        for (const tinyxml2::XMLAttribute* a = el->FirstAttribute(); a != nullptr; a = a->Next()) {
            // The element's attributes are applied in document order, so a later duplicate wins.
            if (ToLower(a->Name()) != "style") ctrl->SetAttribute(a->Name(), a->Value());
        }
        // Children come last, after the control has all its attributes.
        AddChildren(el, ctrl, depth);
        return ctrl;
    }

    void AddChildren(const tinyxml2::XMLElement* el, CControlUI* ctrl, int depth) {
        auto* container = static_cast<CContainerUI*>(ctrl->GetInterface("Container"));
        for (const tinyxml2::XMLElement* child = el->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            // A control that is not a container drops every child element with a log line.
            if (container == nullptr) {
                m_fromMarkupAlone = false;
                TS_WRITE_LOG(std::string("element <") + child->Name() +
                             "> inside a control that holds none, in " + m_source);
                continue;
            }
            if (ToLower(child->Name()) == "include") {
                Include(child, container, depth);
                continue;
            }
            // Resource elements yield nullptr from Build and are skipped here.
            if (CControlUI* c = Build(child, depth)) container->Add(c);
        }
    }

    void Include(const tinyxml2::XMLElement* el, CContainerUI* container, int depth) {
        // Included content comes from another source, so a copy of this tree would not rebuild it.
        m_fromMarkupAlone = false;
        if (depth >= kMaxIncludeDepth) {
            TS_WRITE_LOG("includes nested too deeply in " + m_source);
            return;
        }
        // The count is at least one: count="0" or "-3" give one copy, "3" gives three.
        int count = std::max(1, ParseInt(Attr(el, "count"), 1));
        for (int i = 0; i < count; ++i) {
            CDialogBuilder sub;
            // Each copy comes from its own builder with no parent, so with a manager it goes
            // through InitControls inside that call before being added here.
            CControlUI* c = sub.Create(Attr(el, "source"), "", m_cb, m_pm, nullptr);
            if (c != nullptr) container->Add(c);
        }
    }

  private:
    std::string Lookup(const std::string& key) {
        // Every lookup is recorded with its result, empty ones included, so PrototypeFits notices
        // when any list the tree read has since changed.
        std::string list = m_pm->GetDefaultAttributeList(key);
        m_lookups.emplace_back(key, list);
        return list;
    }

    IDialogBuilderCallback* m_cb;
    CPaintManagerUI* m_pm;
    std::string m_source;
    bool m_fromMarkupAlone = true;
    std::vector<std::pair<std::string, std::string>> m_lookups;
};

}  // namespace

namespace {

using CopyFn = CControlUI* (*)(const CControlUI&);

template <class T>
CControlUI* CopyAs(const CControlUI& c) {
    // The cast matches because the copier is chosen by the exact dynamic type.
    return new T(static_cast<const T&>(c));
}

// The classes whose whole state is plain members (no inner widgets, timers, pictures being
// played or other owned resources), by their exact type: a subclass may hold more.
CopyFn CopierOf(const CControlUI& c) {
    // Keyed by exact type, so a subclass of a listed class finds no copier.
    static const std::unordered_map<std::type_index, CopyFn> kCopiers = {
        {typeid(CLabelUI), &CopyAs<CLabelUI>},
        {typeid(CButtonUI), &CopyAs<CButtonUI>},
        {typeid(COptionUI), &CopyAs<COptionUI>},
        {typeid(CProgressUI), &CopyAs<CProgressUI>},
        {typeid(CListLabelElementUI), &CopyAs<CListLabelElementUI>},
        {typeid(CListContainerElementUI), &CopyAs<CListContainerElementUI>},
        {typeid(CVerticalLayoutUI), &CopyAs<CVerticalLayoutUI>},
        {typeid(CHorizontalLayoutUI), &CopyAs<CHorizontalLayoutUI>},
        {typeid(CTileLayoutUI), &CopyAs<CTileLayoutUI>},
    };
    auto it = kCopiers.find(typeid(c));
    return it != kCopiers.end() ? it->second : nullptr;
}

}  // namespace

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

bool CDialogBuilder::IsCopyable(CControlUI& source) {
    // A tree is copyable only when its root is exactly CControlUI, exactly CContainerUI or a
    // listed class, and every descendant is too; one other class anywhere makes the whole tree
    // uncopyable.
    const bool plain = typeid(source) == typeid(CControlUI) ||
                       typeid(source) == typeid(CContainerUI) || CopierOf(source) != nullptr;
    if (!plain) return false;
    if (auto* box = static_cast<CContainerUI*>(source.GetInterface("Container"))) {
        for (CControlUI* child : box->m_items)
            if (!IsCopyable(*child)) return false;
    }
    return true;
}

CControlUI* CDialogBuilder::CopyTree(CControlUI& source) {
    // Copy constructors start with no manager, parent, widget or children, so the children are
    // copied and added one by one below.
    CControlUI* copy = nullptr;
    if (typeid(source) == typeid(CControlUI))
        copy = new CControlUI(source);
    else if (typeid(source) == typeid(CContainerUI))
        copy = new CContainerUI(static_cast<const CContainerUI&>(source));
    else if (CopyFn fn = CopierOf(source))
        copy = fn(source);
    if (copy == nullptr) return nullptr;
    // A row of a list inside the layout gets its owner when added below, as when built.
    if (IListItemUI* item = AsListItem(copy)) item->SetOwner(nullptr);
    auto* from = static_cast<CContainerUI*>(source.GetInterface("Container"));
    auto* to = static_cast<CContainerUI*>(copy->GetInterface("Container"));
    if (from != nullptr && to != nullptr) {
        for (CControlUI* child : from->m_items) {
            CControlUI* c = CopyTree(*child);
            // On any child that cannot be copied or added, the partial copy is deleted together
            // with the children it already holds, and nullptr is returned.
            if (c == nullptr || !to->Add(c)) {
                delete c;
                delete copy;
                return nullptr;
            }
        }
    }
    return copy;
}

bool CDialogBuilder::PrototypeFits(const CPaintManagerUI* pManager) const {
    // A prototype serves only the manager it was built with, and only while every attribute list
    // it read still holds the same text; adding a style after the first build sends the next build
    // back to the markup.
    if (m_prototype == nullptr || m_prototype->manager != pManager) return false;
    for (const auto& [key, list] : m_prototype->lookups)
        if (pManager->GetDefaultAttributeList(key) != list) return false;
    return true;
}

CControlUI* CDialogBuilder::CreateBuiltinControl(const std::string& className) {
    // Names match case-insensitively; "text" and "label" make the same class, as do "listelement"
    // and "listlabelelement", and "checkbox" is an option with the "check" indicator. Each call
    // makes a new object the caller owns; unknown names give nullptr.
    static const std::map<std::string, std::function<CControlUI*()>> kFactories = {
        {"control", [] { return new CControlUI; }},
        {"label", [] { return new CLabelUI; }},
        {"text", [] { return new CLabelUI; }},
        {"button", [] { return new CButtonUI; }},
        {"option", [] { return new COptionUI; }},
        {"checkbox",
         [] {
             auto* o = new COptionUI;
             o->SetIndicator("check");
             return o;
         }},
        {"edit", [] { return new CEditUI; }},
        {"richedit", [] { return new CRichEditUI; }},
        {"progress", [] { return new CProgressUI; }},
        {"slider", [] { return new CSliderUI; }},
        {"combo", [] { return new CComboUI; }},
        {"listlabelelement", [] { return new CListLabelElementUI; }},
        {"listelement", [] { return new CListLabelElementUI; }},
        {"list", [] { return new CListUI; }},
        {"listcontainerelement", [] { return new CListContainerElementUI; }},
        {"container", [] { return new CContainerUI; }},
        {"verticallayout", [] { return new CVerticalLayoutUI; }},
        {"horizontallayout", [] { return new CHorizontalLayoutUI; }},
        {"tablayout", [] { return new CTabLayoutUI; }},
        {"tilelayout", [] { return new CTileLayoutUI; }},
        {"gifanim", [] { return new CGifAnimUI; }},
        {"webbrowser", [] { return new CWebBrowserUI; }},
    };
    auto it = kFactories.find(ToLower(className));
    return it != kFactories.end() ? it->second() : nullptr;
}

CControlUI* CDialogBuilder::Create(const std::string& xml, const std::string& type,
                                   IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                   CControlUI* pParent) {
    const std::string t = Trim(xml);
    // A new load may hold different markup, so any prototype of the previous one is dropped.
    m_prototype.reset();
    // Text starting with '<' after trimming is markup itself; anything else is a path resolved
    // through the manager, or the static resolver without one.
    if (!t.empty() && t[0] == '<') {
        m_xml.LoadFromText(t);
    } else {
        std::string path = pManager != nullptr ? pManager->ResolvePath(xml)
                                               : CPaintManagerUI::ResolveResourcePath(xml, "");
        if (path.empty()) {
            m_xml.LoadFromFile(xml);  // records "file not found"
        } else {
            m_xml.LoadFromFile(path);
        }
    }
    if (!m_xml.IsValid()) {
        TS_WRITE_LOG("layout not loaded: " + m_xml.GetLastErrorMessage());
        return nullptr;
    }
    return Create(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                   CControlUI* pParent) {
    // This overload rebuilds from the document loaded last, which is how repeated builds of one
    // layout can reuse its prototype.
    if (!m_xml.IsValid()) return nullptr;
    return CallOnUiThread([&] { return BuildOnUiThread(pCallback, pManager, pParent); });
}

CControlUI* CDialogBuilder::BuildOnUiThread(IDialogBuilderCallback* pCallback,
                                            CPaintManagerUI* pManager, CControlUI* pParent) {
    const tinyxml2::XMLElement* root = m_xml.GetDocument()->RootElement();
    TreeBuilder builder(pCallback, pManager, m_xml.GetSource());
    CControlUI* result = nullptr;
    // With a Window root, window attributes and resources apply only when a manager is given; the
    // first non-resource child that yields a control is the result, later ones are not built, and
    // no prototype is kept.
    if (EqualsNoCase(root->Name(), "Window")) {
        if (pManager != nullptr) {
            ApplyWindowAttributes(root, pManager);
            for (const tinyxml2::XMLElement* el = root->FirstChildElement(); el != nullptr;
                 el = el->NextSiblingElement()) {
                if (IsResourceElement(ToLower(el->Name()))) ApplyWindowResource(el, pManager);
            }
        }
        for (const tinyxml2::XMLElement* el = root->FirstChildElement();
             el != nullptr && result == nullptr; el = el->NextSiblingElement()) {
            if (IsResourceElement(ToLower(el->Name()))) continue;
            result = builder.Build(el, 0);
        }
    } else if (PrototypeFits(pManager)) {
        result = CopyTree(*m_prototype->root);
    } else {
        m_prototype.reset();
        result = builder.Build(root, 0);
        // The prototype holds its own copy, since the result goes to the caller; the lookups move
        // into it for later PrototypeFits checks.
        if (result != nullptr && builder.FromMarkupAlone() && IsCopyable(*result)) {
            m_prototype = std::make_unique<Prototype>();
            m_prototype->root.reset(CopyTree(*result));
            m_prototype->manager = pManager;
            m_prototype->lookups = builder.TakeLookups();
        }
    }
    if (result == nullptr) return nullptr;
    if (pParent != nullptr) {
        // With a container parent, the result is added to it and returned without InitControls
        // here; a parent that is not a container is ignored.
        if (auto* container = static_cast<CContainerUI*>(pParent->GetInterface("Container"))) {
            container->Add(result);
            return result;
        }
    }
    // A tree with no container parent is initialised through the manager as a root, with no
    // parent.
    if (pManager != nullptr) pManager->InitControls(result, nullptr);
    return result;
}

}  // namespace ts
