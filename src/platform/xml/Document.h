#pragma once

#include "platform/xml/Node.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>

namespace xml {

// One parsed XML file. Loading never throws: a file that is too large, not well-formed,
// nested too deeply, truncated or in an encoding we do not understand gives false and
// an error text; a successful load always has a root element. DOCTYPE declarations are
// skipped, so no entity is ever expanded and nothing is fetched.
class Document
{
public:
    static constexpr qint64 maxSize = 16 * 1024 * 1024;
    static constexpr int maxDepth = 256;

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool loadFile(const QString& path);
    // name stands for the source in the error text.
    bool load(const QByteArray& data, const QString& name);

    // "File <name>:\n<what> at line <l>, column <c>\n" after a failed load, else empty.
    const QString& errorText() const { return m_errorText; }

    Node root() const;

    // The document type's internal subset declares entities. Their references stay as literal text, so a
    // reader that takes texts at face value refuses such documents.
    bool declaresEntities() const { return m_declaresEntities; }

private:
    bool fail(const QString& name, const std::string& what, std::string_view text, std::size_t offset);
    bool fail(const QString& name, const std::string& what);

    std::unique_ptr<pugi::xml_document> m_document;
    QString m_errorText;
    bool m_declaresEntities = false;
};

} // namespace xml
