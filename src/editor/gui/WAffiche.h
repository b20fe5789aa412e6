#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <QImage>

class QPushButton;
class QScrollBar;

// The poster viewer: one picture at its natural size (a pixel of it to a pixel of the screen), with scroll
// bars, in a modal window no larger than the main screen less 100 pixels each way, centred on it.
class WAffiche : public QDialog {
    Q_OBJECT
public:
    explicit WAffiche(QWidget* parent = nullptr);

    // Shows the picture modally under the title; returns once the viewer has closed.
    static void Afficher(const QImage& picture, const QString& title, QWidget* parent = nullptr);
    // Sets the viewer up for the picture, centred on the screen of those bounds, without showing it.
    void Preparer(const QImage& picture, const QString& title, const QRect& ecran);

    QImage image;
    int LastXScroll = 0;
    int LastYScroll = 0;

    QScrollBar* ScrollBarV() const { return scrollBarV_; }
    QScrollBar* ScrollBarH() const { return scrollBarH_; }
    QWidget* Canvas1() const { return canvas1_; }
    QPushButton* PushButton1() const { return pushButton1_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The window's size for its picture on its screen, within the screen less 100 pixels each way.
    void tailler();
    // The picture's size on the screen: its pixels, as many of the screen's.
    QSize tailleAffichee() const;
    // The strip along the top that holds the Close button, at the button's scale.
    int hauteurBandeau() const;
    void disposer();
    void bornes();

    QScrollBar* scrollBarV_ = nullptr;
    QScrollBar* scrollBarH_ = nullptr;
    QWidget* canvas1_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QSize ecran_;
    QSize taillePreparee_;
    FormulaireFixe formulaire_{this};
};
