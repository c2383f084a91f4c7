/*
 * Lays out a white box with a symbol, an HTML text and an OK button, and sizes it to its text.
 * MeldungSetzen does the work in sequence: it fills the browser, links bare addresses, sets or
 * hides the symbol and measures last. It belongs before the box is shown, because showEvent
 * centres the box by the size reached then. A clicked link leaves the browser's content alone and
 * goes to ui::openLink.
 */
#include "frame/TQorREMessageBox.h"

#include "platform/ui/Links.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int Randbreite = 8;
// Used both as the fixed height of the button panel and in groesseAnpassen, so that layout and
// computed size agree. Abstand does the same for the gap beside the symbol.
constexpr int Knopfleiste = 43;
constexpr int Abstand = 8;

QStyle::StandardPixmap standardSymbol(ui::Icon symbol)
{
    switch (symbol) {
    case ui::Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case ui::Icon::Error: return QStyle::SP_MessageBoxCritical;
    case ui::Icon::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Marks web and mail addresses written as plain text as links.
void adressenVerlinken(QTextDocument& document)
{
    static const QRegularExpression adresse(
        QStringLiteral(R"((?:https?://|mailto:|www\.)[^\s<>"]*[^\s<>".,;:!?)\]])"),
        QRegularExpression::CaseInsensitiveOption);
    QTextCursor fund(&document);
    // Each search starts behind the previous match, so the loop also moves on when a match is
    // skipped. A null cursor means that nothing more was found.
    while (!(fund = document.find(adresse, fund)).isNull()) {
        // Links written in the HTML keep their own target.
        if (fund.charFormat().isAnchor())
            continue;
        QString ziel = fund.selectedText();
        // Without a scheme the target would be read as a relative address.
        if (ziel.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            ziel.prepend(QLatin1String("http://"));
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(ziel);
        link.setFontUnderline(true);
        link.setForeground(QApplication::palette().link());
        // Merging changes only the properties set above; bold type or a font size from the HTML
        // stays.
        fund.mergeCharFormat(link);
    }
}

} // namespace

TQorREMessageBox::TQorREMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QorREMessageBox"));
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    // Base is the background of the text browser, which inherits this palette from the box.
    weiss.setColor(QPalette::Base, Qt::white);
    setPalette(weiss);
    setAutoFillBackground(true);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(Randbreite, Randbreite, Randbreite, Randbreite);
    haupt->setSpacing(0);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(0);
    ImageIcon = new QLabel(this);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    ImageIcon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    oben->addWidget(ImageIcon, 0, Qt::AlignTop);
    Panel22 = new QFrame(this);
    Panel22->setObjectName(QStringLiteral("Panel22"));
    Panel22->setFixedWidth(Abstand);
    oben->addWidget(Panel22);

    RE = new QTextBrowser(this);
    RE->setObjectName(QStringLiteral("RE"));
    RE->setFrameShape(QFrame::NoFrame);
    // Lines break only where the HTML breaks them, so the longest line decides how wide the box
    // gets.
    RE->setLineWrapMode(QTextEdit::NoWrap);
    // Otherwise the browser would load the target in place of the message. The anchorClicked
    // signal still comes.
    RE->setOpenLinks(false);
    RE->setOpenExternalLinks(false);
    RE->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    RE->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RE->setContextMenuPolicy(Qt::NoContextMenu);
    connect(RE, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { ui::openLink(url); });
    oben->addWidget(RE, 1);
    haupt->addLayout(oben, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(Knopfleiste);
    auto* fuss = new QHBoxLayout(Panel1);
    fuss->setContentsMargins(0, 0, 0, 0);
    But_OK = new QPushButton(QStringLiteral("&OK"), Panel1);
    But_OK->setObjectName(QStringLiteral("But_OK"));
    But_OK->setDefault(true);
    fuss->addStretch(1);
    fuss->addWidget(But_OK);
    fuss->addStretch(1);
    haupt->addWidget(Panel1);
    connect(But_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TQorREMessageBox::MeldungSetzen(const QString& html, ui::Icon symbol)
{
    RE->setHtml(html);
    // Has to follow setHtml, which replaces the whole document and with it all formats set before.
    adressenVerlinken(*RE->document());

    const bool mitSymbol = symbol != ui::Icon::None;
    ImageIcon->setVisible(mitSymbol);
    Panel22->setVisible(mitSymbol);
    if (mitSymbol) {
        const QIcon icon = style()->standardIcon(standardSymbol(symbol), nullptr, this);
        const int seite = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        ImageIcon->setPixmap(icon.pixmap(seite, seite));
        ImageIcon->setFixedSize(seite, seite);
    }
    groesseAnpassen();
}

void TQorREMessageBox::groesseAnpassen()
{
    QTextDocument& doc = *RE->document();
    doc.adjustSize();
    // Rounded up, so that a fraction of a pixel does not cut off the last character or line.
    const QSize text(int(std::ceil(doc.idealWidth() + 2 * doc.documentMargin())), int(std::ceil(doc.size().height())));
    // The symbol column sits beside the text, so it adds to the width the text needs.
    const int symbolBreite = ImageIcon->isVisibleTo(this) ? ImageIcon->width() + Abstand : 0;
    // isVisibleTo tells whether the symbol will show together with the box; isVisible would be
    // false as long as the box itself is not on screen.
    const int symbolHoehe = ImageIcon->isVisibleTo(this) ? ImageIcon->height() : 0;
    RE->setMinimumSize(text);
    // A text of 300 by 60 with a symbol of 32 gives a width of 300 + (32 + 8) + 16 + 2 = 358 and a
    // height of 60 + 43 + 16 + 2 = 121. The higher of text and symbol counts.
    resize(text.width() + symbolBreite + 2 * Randbreite + 2,
           std::max(text.height(), symbolHoehe) + Knopfleiste + 2 * Randbreite + 2);
}

void TQorREMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnMainWindow(*this);
}
