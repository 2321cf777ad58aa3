// Declarative reply readers: a Layout<R> lists, in reading order, how each reply member is
// converted into a field of record R. Nested lists take the layout of their items.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <json/value.h>

#include "httpmgr/jsonconvert.h"
#include "httpmgr/replytarget.h"

namespace ts {

template <class R>
using FieldReader = std::function<void(const Json::Value& object, R& record)>;

template <class R>
class Layout {
  public:
    Layout(std::initializer_list<FieldReader<R>> fields) : m_fields(fields) {}
    void Read(const Json::Value& object, R& record) const {
        for (const auto& field : m_fields) {
            field(object, record);
        }
    }

  private:
    std::vector<FieldReader<R>> m_fields;
};

template <class R>
FieldReader<R> Text(const char* key, std::string R::*field) {
    return [key, field](const Json::Value& o, R& r) {
        r.*field = JsonToText(JsonMember(o, key), key);
    };
}

template <class R>
FieldReader<R> Int(const char* key, std::int32_t R::*field) {
    return
        [key, field](const Json::Value& o, R& r) { r.*field = JsonToInt(JsonMember(o, key), key); };
}

template <class R>
FieldReader<R> Bool(const char* key, bool R::*field) {
    return [key, field](const Json::Value& o, R& r) { r.*field = JsonToBool(JsonMember(o, key)); };
}

template <class R>
FieldReader<R> IntFromText(const char* key, std::int32_t R::*field) {
    return [key, field](const Json::Value& o, R& r) {
        r.*field = JsonToIntFromText(JsonMember(o, key), key);
    };
}

template <class R>
FieldReader<R> DecimalFromText(const char* key, double R::*field) {
    return [key, field](const Json::Value& o, R& r) {
        r.*field = JsonToDoubleFromText(JsonMember(o, key), key);
    };
}

// A list member: one item record per element, in reply order. Anything but an array reads as
// an empty list; an element that is no object still yields an item of empty values.
template <class R, class Item>
FieldReader<R> List(const char* key, std::vector<Item> R::*field, Layout<Item> items) {
    return [key, field, items = std::move(items)](const Json::Value& o, R& r) {
        const Json::Value& list = JsonMember(o, key);
        if (!list.isArray()) {
            return;
        }
        for (const Json::Value& element : list) {
            Item item{};
            items.Read(element, item);
            (r.*field).push_back(std::move(item));
        }
    };
}

// A list whose elements each carry an inner list under `innerKey`: one group per element.
template <class R, class Item>
FieldReader<R> ListOfLists(const char* key, const char* innerKey,
                           std::vector<std::vector<Item>> R::*field, Layout<Item> items) {
    return [key, innerKey, field, items = std::move(items)](const Json::Value& o, R& r) {
        const Json::Value& list = JsonMember(o, key);
        if (!list.isArray()) {
            return;
        }
        for (const Json::Value& element : list) {
            std::vector<Item> group;
            const Json::Value& inner = JsonMember(element, innerKey);
            if (inner.isArray()) {
                for (const Json::Value& innerElement : inner) {
                    Item item{};
                    items.Read(innerElement, item);
                    group.push_back(std::move(item));
                }
            }
            (r.*field).push_back(std::move(group));
        }
    };
}

// An object member read into a list of exactly one item (missing: one item of empty values).
template <class R, class Item>
FieldReader<R> ObjectAsOneItem(const char* key, std::vector<Item> R::*field, Layout<Item> items) {
    return [key, field, items = std::move(items)](const Json::Value& o, R& r) {
        const Json::Value& object = JsonMember(o, key);
        Item item{};
        items.Read(object.isObject() ? object : Json::Value::nullSingleton(), item);
        (r.*field).push_back(std::move(item));
    };
}

// The type-erased reader of one interface; it only fills a record of its own type.
class ReplyReader {
  public:
    template <class R>
    ReplyReader(Layout<R> layout)  // NOLINT: the catalogue tables list layouts directly
        : m_type(typeid(R)),
          m_read([layout = std::move(layout)](const Json::Value& reply, void* record) {
              layout.Read(reply, *static_cast<R*>(record));
          }) {}

    std::type_index RecordType() const { return m_type; }
    // False when the target is not the record this reader fills.
    bool Read(const Json::Value& reply, ReplyTarget target) const {
        if (target.Type() != m_type) {
            return false;
        }
        m_read(reply, target.Get());
        return true;
    }

  private:
    std::type_index m_type;
    std::function<void(const Json::Value&, void*)> m_read;
};

}  // namespace ts
