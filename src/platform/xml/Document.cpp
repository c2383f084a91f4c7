#include "platform/xml/Document.h"

#include "platform/xml/Encoding.h"

#include "platform/core/RegularFile.h"

#include <string>

namespace xml {

namespace {

// Walks the tree without recursion; stops at the first element deeper than limit.
bool nestedDeeperThan(pugi::xml_node root, int limit)
{
    int depth = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            if (node.type() == pugi::node_element && depth > limit)
                return true;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return false;
        node = node.next_sibling();
    }
}

std::string tooLarge()
{
    return "is larger than " + std::to_string(Document::maxSize) + " bytes";
}

} // namespace

Document::Document() : m_document(std::make_unique<pugi::xml_document>()) {}

Document::~Document() = default;

Node Document::root() const
{
    return Node(m_document->document_element());
}

bool Document::loadFile(const QString& path)
{
    // Only a regular file: a pipe is never waited for, a device never read.
    const tarvex::FileContent file = tarvex::readRegularFile(path, maxSize);
    switch (file.fault) {
    case tarvex::FileFault::None:
        return load(file.data, path);
    case tarvex::FileFault::NotAFile:
        return fail(path, "is not a regular file");
    case tarvex::FileFault::TooLarge:
        return fail(path, tooLarge());
    case tarvex::FileFault::Missing:
    case tarvex::FileFault::Unreadable:
        break;
    }
    return fail(path, "cannot be opened: " + file.reason.toStdString());
}

bool Document::load(const QByteArray& data, const QString& name)
{
    m_document->reset();
    m_errorText.clear();
    m_declaresEntities = false;
    if (data.size() > maxSize)
        return fail(name, tooLarge());

    const std::string_view raw(data.constData(), static_cast<std::size_t>(data.size()));
    std::string utf8;
    DecodeError decodeError;
    if (!decodeToUtf8(raw, utf8, decodeError))
        return fail(name, decodeError.description, raw, decodeError.offset);

    // pugixml copies the buffer, so utf8 stays intact for reporting error positions.
    const pugi::xml_parse_result result =
        m_document->load_buffer(utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result)
        return fail(name, result.description(), utf8, static_cast<std::size_t>(result.offset));

    for (pugi::xml_node node = m_document->first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_doctype && std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos)
            m_declaresEntities = true;

    const pugi::xml_node root = m_document->document_element();
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling())
        if (other.type() == pugi::node_element)
            return fail(name, "more than one root element", utf8,
                        static_cast<std::size_t>(other.offset_debug()));
    if (nestedDeeperThan(root, maxDepth))
        return fail(name, "elements nested deeper than " + std::to_string(maxDepth) + " levels");
    return true;
}

bool Document::fail(const QString& name, const std::string& what, std::string_view text, std::size_t offset)
{
    int line = 1;
    int column = 1;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    m_document->reset();
    m_errorText = QStringLiteral("File %1:\n%2 at line %3, column %4\n")
                      .arg(name, QString::fromStdString(what), QString::number(line), QString::number(column));
    return false;
}

bool Document::fail(const QString& name, const std::string& what)
{
    m_document->reset();
    m_errorText = QStringLiteral("File %1:\n%2\n").arg(name, QString::fromStdString(what));
    return false;
}

} // namespace xml
