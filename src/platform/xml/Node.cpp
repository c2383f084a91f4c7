#include "platform/xml/Node.h"

namespace xml {

std::optional<std::string_view> Node::attribute(const char* name) const
{
    const pugi::xml_attribute a = m_node.attribute(name);
    if (!a)
        return std::nullopt;
    return std::string_view(a.value());
}

Node Node::findPath(std::string_view path) const
{
    Node current = *this;
    while (current) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        Node found;
        for (Node child : current.children())
            if (child.name() == part) {
                found = child;
                break;
            }
        current = found;
        if (dot == std::string_view::npos)
            break;
        path.remove_prefix(dot + 1);
    }
    return current;
}

} // namespace xml
