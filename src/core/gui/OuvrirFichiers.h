#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace Commun {

// Hands an address to the desktop (browser, or the application of a file or folder).
using OuvreurUrl = std::function<bool(const QUrl&)>;

// Opens a film's link: "URL" (any case) in the browser when it is http/https, refused with a message
// otherwise; any other type as a path, opened with its application when something exists there.
// `ouvrir` defaults to QDesktopServices::openUrl; a link it does not open is told.
void OpenMediaFile(const QString& typeLien, const QString& emplacement, QWidget* parent = nullptr,
                   const OuvreurUrl& ouvrir = {});

// Asks for one existing file, as a sheet over `parent`; `filtre` holds the accepted types
// ("Images (*.png *.jpg)"), empty for every file. The empty text when the user cancels.
QString SelectFile(const QString& titre, const QString& filtre, QWidget* parent);

} // namespace Commun
