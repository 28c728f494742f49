/*
 * Carries out the game's requests to the desktop: opening addresses and files, saving screenshots
 * and keeping the screen awake over D-Bus. A SystemDesktop installs itself when built and
 * withdraws when destroyed, and its window must outlive it.
 */
#include "app/system_desktop.h"

#include "engine/files.h"
#include "ui/panel.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QPainter>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

namespace {
QByteArray OpaquePng(const QImage& p_image, QColor p_background)
{
    // The grab holds only the items, so the window's colour is painted beneath them wherever they
    // are transparent.
    QImage opaque(p_image.size(), QImage::Format_RGB32);
    opaque.fill(p_background);
    QPainter(&opaque).drawImage(opaque.rect(), p_image);
    QBuffer png;
    opaque.save(&png, "PNG");
    return png.data();
}
} // namespace

SystemDesktop::SystemDesktop(QQuickWindow& p_window) : _window(p_window)
{
    Install(this);
}

SystemDesktop::~SystemDesktop()
{
    Install(nullptr);
}

void SystemDesktop::OpenUrl(const QString& p_address)
{
    QDesktopServices::openUrl(QUrl(p_address));
}

void SystemDesktop::OpenPath(const QString& p_path)
{
    // fromLocalFile keeps a # or ? in a file name from being read as part of an address.
    QDesktopServices::openUrl(QUrl::fromLocalFile(p_path));
}

void SystemDesktop::CaptureScreen(const QString& p_path, int p_sizeFactor)
{
    // Drawn afresh at this size, not enlarged: 1280x720 at a pixel ratio of 1.5 and a factor of 2
    // gives 3840x2160.
    const auto grab = _window.contentItem()->grabToImage(_window.size() * _window.devicePixelRatio() * p_sizeFactor);
    if (!grab)
        return;
    const auto save = [grab, p_path, background = _window.color()] {
        Attempt([&] { Files::WriteIfChanged(p_path, OpaquePng(grab->image(), background)); });
    };
    // The connection is what keeps the grab alive, and it ends with its one call.
    const auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, &_window, save, once);
}

void KeepScreenAwake()
{
    const QString service = "org.freedesktop.ScreenSaver";
    QDBusMessage request = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, "Inhibit");
    request << QString("Salient") << QString("A game is being played");
    // Sent without waiting for an answer, so a desktop without this service does not delay the
    // start.
    QDBusConnection::sessionBus().send(request);
}
