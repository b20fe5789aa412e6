#pragma once

#include <QToolBar>

// The preferences window's toolbar: six toggle buttons, one per page, added when the window opens.
class TBPrefs : public QToolBar {
    Q_OBJECT
public:
    explicit TBPrefs(QWidget* parent = nullptr);
    // The button named `nom` ("TBProfils"...), or none.
    QAction* Bouton(const QString& nom) const;
};
