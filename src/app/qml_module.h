#pragma once

#include <QUrl>

class App;
class QQmlEngine;

// The one QML module, "Salient": every QML file of the game and the few C++ types that need a window.
namespace QmlModule {

// Gives an engine the module, the pictures and the texts. `qsTrId("btn-yes")` follows the language.
App& Install(QQmlEngine& p_engine);

QUrl FileUrl(const QString& p_typeName);

} // namespace QmlModule
