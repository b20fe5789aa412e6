#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

// A transparent panel framed by a one-point grey (102, 102, 102) line along its bounds.
class PanneauCadre : public QWidget {
public:
    explicit PanneauCadre(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A section's header band: grey (102, 102, 102) with its caption in bold light grey (230, 230, 230).
class BandeTitre : public QWidget {
public:
    BandeTitre(QWidget* parent, const QString& nomLegende, const QString& texte);
    QLabel* Legende() const { return legende_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* legende_;
};

// A colour swatch: its colour inside a black one-point frame; a press reports itself, a screen reader's as
// a click's. Tab reaches it, which shows by the program's ring inside the frame; Space and Return press it.
class Nuancier : public QAbstractButton {
    Q_OBJECT
public:
    Nuancier(QWidget* parent, std::function<QColor()> couleur);

Q_SIGNALS:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<QColor()> couleur_;
};

// Up and down arrows side by side on one small control; each press reports itself. A screen reader reads
// it as a spin box whose increase and decrease report as the presses of the arrows do.
class FlechesHautBas : public QWidget {
    Q_OBJECT
public:
    explicit FlechesHautBas(QWidget* parent);

Q_SIGNALS:
    void Up();
    void Down();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// A line count of the back: a read-only field whose Up and Down keys report themselves, as the presses of
// the arrows beside it do.
class ChampLignes : public QLineEdit {
    Q_OBJECT
public:
    explicit ChampLignes(QWidget* parent);

Q_SIGNALS:
    void Up();
    void Down();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The preview canvas: paints what its painter draws, nothing else; a screen reader reads it as an image.
class CanvasApercu : public QWidget {
public:
    CanvasApercu(QWidget* parent, std::function<void(QPainter&, const QSize&)> peintre);
    // `placer` places it again each time its parent takes another size (a font handed, a wider window).
    void SuivreParent(std::function<void()> placer);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    std::function<void(QPainter&, const QSize&)> peintre_;
    std::function<void()> placer_;
};
