#pragma once

#include <pugixml.hpp>

#include <iterator>
#include <optional>
#include <string_view>

namespace xml {

// An element of a loaded Document. Names, texts and attribute values are UTF-8 views
// into the document and stay valid as long as the document is neither reloaded nor freed.
class Node
{
public:
    class Children;

    Node() = default;
    explicit Node(pugi::xml_node node) : m_node(node) {}

    explicit operator bool() const { return !m_node.empty(); }

    std::string_view name() const { return m_node.name(); }

    // The element's first text (or CDATA) child, empty when it has none.
    std::string_view text() const { return m_node.child_value(); }

    // The attribute of exactly that name, or none.
    std::optional<std::string_view> attribute(const char* name) const;

    // A dotted path of element names ("A.B.C"), each part the first child element of
    // exactly that name; a null node when a part is missing.
    Node findPath(std::string_view path) const;

    // The child elements in document order.
    Children children() const;

private:
    pugi::xml_node m_node;
};

class Node::Children
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Node;

        Iterator() = default;
        explicit Iterator(pugi::xml_node node) : m_node(skipToElement(node)) {}

        Node operator*() const { return Node(m_node); }
        Iterator& operator++()
        {
            m_node = skipToElement(m_node.next_sibling());
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        static pugi::xml_node skipToElement(pugi::xml_node node)
        {
            while (node && node.type() != pugi::node_element)
                node = node.next_sibling();
            return node;
        }

        pugi::xml_node m_node;
    };

    explicit Children(pugi::xml_node parent) : m_parent(parent) {}

    Iterator begin() const { return Iterator(m_parent.first_child()); }
    Iterator end() const { return Iterator(); }

private:
    pugi::xml_node m_parent;
};

inline Node::Children Node::children() const
{
    return Children(m_node);
}

} // namespace xml
