#pragma once

#include <QLabel>

namespace ui {

// A read-only link: shows its address underlined and opens it with a single click
// (only web pages and mail addresses, see Links.h).
class LinkLabel : public QLabel
{
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // A web address without scheme ("www.example.de") is taken as http.
    void setLink(const QString& link);
    QString link() const { return m_link; }

private:
    QString m_link;
};

} // namespace ui
