#pragma once

// Stand-ins for the drawn controls that the main window's form places, until the controls library
// provides them: same names of settings and operations, plain drawing.

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

// Status bar with a left, centre and right message.
class BarreEtatProvisoire : public QWidget {
    Q_OBJECT
public:
    explicit BarreEtatProvisoire(QWidget* parent = nullptr);
    void setLeftMessage(const QString& t) { gauche_ = t; update(); }
    void setCenterMessage(const QString& t) { centre_ = t; update(); }
    void setRightMessage(const QString& t) { droite_ = t; update(); }
    QString leftMessage() const { return gauche_; }
    QString centerMessage() const { return centre_; }
    QString rightMessage() const { return droite_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString gauche_, centre_, droite_;
};

// Flat toolbar button with a light and a dark icon; Action is raised on mouse down.
class BoutonOutilProvisoire : public QWidget {
    Q_OBJECT
public:
    explicit BoutonOutilProvisoire(QWidget* parent = nullptr);
    QString Caption;
    QPixmap LightModeIcon, DarkModeIcon;
    bool Rounded = false;

Q_SIGNALS:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The small down arrow drawn over a button's right end.
class FlecheBasProvisoire : public QWidget {
    Q_OBJECT
public:
    explicit FlecheBasProvisoire(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Splitter bar that moves the controls attached before and after it.
class BarreSeparationProvisoire : public QWidget {
    Q_OBJECT
public:
    explicit BarreSeparationProvisoire(QWidget* parent = nullptr);

    bool IsHorizontalSplitter = false;
    int MinBeforeArea = 0, MinAfterArea = 0;
    int DockBeforeSize = 0, DockAfterSize = 0;
    int DoubleClickAction = 0;

    void AddControl(QWidget* controle, bool avant);
    // Moves the bar by dx (vertical bar) or dy (horizontal bar) within its range, with its controls.
    void MoveSplitter(int dx, int dy);
    // Sets the orientation from the bar's shape.
    void Ouvrir();

Q_SIGNALS:
    void MouseUp(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QPointer<QWidget>> avant_, apres_;
    QPoint dernier_;
};
