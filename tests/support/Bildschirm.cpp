#include "support/Bildschirm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template<typename T>
using Antwort = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

Bildschirm::Bildschirm()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // The first display number that no server holds.
    for (int nummer = 90 + int(QCoreApplication::applicationPid() % 400); nummer < 1000; ++nummer) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(nummer))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(nummer))) {
            m_anzeige = QStringLiteral(":%1").arg(nummer);
            break;
        }
    }
    m_server.start(xvfb, {m_anzeige, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (!m_server.waitForStarted())
        return;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 10000 && m_server.state() == QProcess::Running) {
        xcb_connection_t* verbindung = xcb_connect(m_anzeige.toLatin1().constData(), nullptr);
        if (!xcb_connection_has_error(verbindung)) {
            m_verbindung = verbindung;
            return;
        }
        xcb_disconnect(verbindung);
        QThread::msleep(50);
    }
}

Bildschirm::~Bildschirm()
{
    if (m_verbindung)
        xcb_disconnect(m_verbindung);
    m_server.terminate();
    m_server.waitForFinished(5000);
}

QProcessEnvironment Bildschirm::umgebung(const QString& home) const
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), m_anzeige);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.insert(QStringLiteral("HOME"), home);
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return umgebung;
}

std::uint32_t Bildschirm::atom(const char* name) const
{
    Antwort<xcb_intern_atom_reply_t> antwort(
        xcb_intern_atom_reply(m_verbindung, xcb_intern_atom(m_verbindung, 0, std::strlen(name), name), nullptr), &std::free);
    return antwort ? antwort->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::optional<std::uint32_t> Bildschirm::suchen(Art art) const
{
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(m_verbindung)).data->root;
    Antwort<xcb_query_tree_reply_t> baum(xcb_query_tree_reply(m_verbindung, xcb_query_tree(m_verbindung, wurzel), nullptr),
                                         &std::free);
    if (!baum)
        return std::nullopt;
    const xcb_atom_t typ = atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t gesucht = atom(art == Art::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    // From the top of the stack down: the window the user faces first.
    const xcb_window_t* fenster = xcb_query_tree_children(baum.get());
    for (int i = xcb_query_tree_children_length(baum.get()) - 1; i >= 0; --i) {
        Antwort<xcb_get_window_attributes_reply_t> attribute(
            xcb_get_window_attributes_reply(m_verbindung, xcb_get_window_attributes(m_verbindung, fenster[i]), nullptr),
            &std::free);
        if (!attribute || attribute->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Antwort<xcb_get_property_reply_t> wert(
            xcb_get_property_reply(m_verbindung, xcb_get_property(m_verbindung, 0, fenster[i], typ, XCB_ATOM_ATOM, 0, 8),
                                   nullptr),
            &std::free);
        if (!wert || xcb_get_property_value_length(wert.get()) < int(sizeof(xcb_atom_t)))
            continue;
        if (*static_cast<const xcb_atom_t*>(xcb_get_property_value(wert.get())) == gesucht)
            return fenster[i];
    }
    return std::nullopt;
}

std::optional<std::uint32_t> Bildschirm::warten(Art art, int millisekunden) const
{
    QElapsedTimer uhr;
    uhr.start();
    do {
        if (const auto fenster = suchen(art))
            return fenster;
        QThread::msleep(100);
    } while (uhr.elapsed() < millisekunden);
    return std::nullopt;
}

void Bildschirm::schliessen(std::uint32_t fenster) const
{
    xcb_client_message_event_t ereignis{};
    ereignis.response_type = XCB_CLIENT_MESSAGE;
    ereignis.format = 32;
    ereignis.window = fenster;
    ereignis.type = atom("WM_PROTOCOLS");
    ereignis.data.data32[0] = atom("WM_DELETE_WINDOW");
    ereignis.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_verbindung, 0, fenster, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ereignis));
    xcb_flush(m_verbindung);
}

Bildschirm::Ablauf Bildschirm::hinweisUndHauptfenster(QProcess& programm) const
{
    Ablauf ablauf;
    const auto hinweis = warten(Art::Dialog, 30000);
    ablauf.hinweis = hinweis.has_value();
    if (hinweis)
        schliessen(*hinweis);
    const auto haupt = warten(Art::Hauptfenster, 15000);
    ablauf.hauptfenster = haupt.has_value();
    ablauf.zweiterHinweis = warten(Art::Dialog, 1500).has_value();
    if (haupt)
        schliessen(*haupt);
    for (int i = 0; i < 40 && !programm.waitForFinished(500); ++i) {
        if (const auto frage = warten(Art::Dialog, 0))
            schliessen(*frage);
    }
    ablauf.beendet = programm.state() == QProcess::NotRunning;
    if (!ablauf.beendet) {
        programm.kill();
        programm.waitForFinished();
    }
    return ablauf;
}

void Bildschirm::einHinweisUndNormalesEnde(const QString& programm, const QString& home,
                                           const std::function<void()>& imProzess) const
{
    QDir().mkpath(home);
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung(home));
    if (imProzess)
        prozess.setChildProcessModifier(imProzess);
    prozess.start(programm, {});
    ASSERT_TRUE(prozess.waitForStarted());
    const Ablauf ablauf = hinweisUndHauptfenster(prozess);
    EXPECT_TRUE(ablauf.hinweis);
    EXPECT_TRUE(ablauf.hauptfenster);
    EXPECT_FALSE(ablauf.zweiterHinweis);
    EXPECT_TRUE(ablauf.beendet);
    EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess.exitCode(), 0) << prozess.readAllStandardError().toStdString();
}

void Bildschirm::taste(std::uint32_t fenster, std::uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_verbindung);
    const int anzahl = setup->max_keycode - setup->min_keycode + 1;
    Antwort<xcb_get_keyboard_mapping_reply_t> belegung(
        xcb_get_keyboard_mapping_reply(m_verbindung, xcb_get_keyboard_mapping(m_verbindung, setup->min_keycode, anzahl),
                                       nullptr),
        &std::free);
    ASSERT_TRUE(belegung);
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(belegung.get());
    const int jeTaste = belegung->keysyms_per_keycode;
    xcb_keycode_t code = 0;
    for (int i = 0; i < anzahl * jeTaste && code == 0; ++i) {
        if (symbole[i] == keysym)
            code = xcb_keycode_t(setup->min_keycode + i / jeTaste);
    }
    ASSERT_NE(code, 0) << "no key gives keysym " << keysym;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(setup).data->root;
    for (const std::uint8_t art : {std::uint8_t(XCB_KEY_PRESS), std::uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t ereignis{};
        ereignis.response_type = art;
        ereignis.detail = code;
        ereignis.time = XCB_CURRENT_TIME;
        ereignis.root = wurzel;
        ereignis.event = fenster;
        ereignis.child = XCB_NONE;
        ereignis.same_screen = 1;
        xcb_send_event(m_verbindung, 0, fenster,
                       art == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&ereignis));
    }
    xcb_flush(m_verbindung);
}
