#include "mainwindow/gui/SegmentsOrientation.h"

#include "controls/gui/Accessibilite.h"
#include "core/Apparence.h"
#include "core/NomsControles.h"
#include "mainwindow/gui/ImagesNommees.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

// One segment, drawn like the toolbar's buttons in the appearance in force (the style's button would
// follow the palette only, not a forced appearance); its picture has a light variant "_DM".
class SegmentDessine : public QToolButton {
public:
    SegmentDessine(const QString& image, QWidget* parent) : QToolButton(parent), image_(image) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // A line and a half of its font high, five thirds of that wide: it follows the font.
    QSize sizeHint() const override {
        const int hauteur = fontMetrics().height() * 3 / 2;
        return {hauteur * 5 / 3, hauteur};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool sombre = Apparence::ModeSombre();
        QPainter g(this);
        QColor fond = sombre ? QColor(0x44, 0x44, 0x44) : QColor(0xFF, 0xFF, 0xFF);
        if (isChecked() || isDown())
            fond = sombre ? QColor(0x6A, 0x6A, 0x6A) : QColor(0xD4, 0xD4, 0xD4);
        g.fillRect(rect(), fond);
        g.setPen(hasFocus() ? palette().color(QPalette::Highlight)
                            : (sombre ? QColor(0x66, 0x66, 0x66) : QColor(0xCC, 0xCC, 0xCC)));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
        const QPixmap icone = ImagesNommees::Image(sombre ? image_ + QStringLiteral("_DM") : image_);
        if (!isEnabled())
            g.setOpacity(0.4);
        const QSizeF taille = icone.deviceIndependentSize();
        g.drawPixmap(QPointF((width() - taille.width()) / 2.0, (height() - taille.height()) / 2.0), icone);
    }

private:
    QString image_;
};

} // namespace

SegmentsOrientation::SegmentsOrientation(QWidget* parent) : QWidget(parent) {
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    const QString images[] = {QStringLiteral("M_HorizontalSplitter"), QStringLiteral("M_VerticalSplitter")};
    // A screen reader names each segment after what it does.
    const QString noms[] = {NomsControles::kDetailSousLaListe(), NomsControles::kDetailACoteDeLaListe()};
    for (int i = 0; i < 2; ++i) {
        auto* segment = new SegmentDessine(images[i], this);
        segment->setAccessibleName(noms[i]);
        // One of the two is selected, as siblings that exclude each other.
        segment->setCheckable(true);
        segment->setAutoExclusive(true);
        // A screen reader reads a choice, not a check box, and its press or toggle changes the layout.
        Accessibilite::ChoixExclusif(segment);
        segment->setIcon(QIcon(ImagesNommees::Image(images[i])));
        segment->setIconSize(QSize(20, 18));
        segment->setFocusPolicy(Qt::TabFocus);
        rangee->addWidget(segment);
        segments_[i] = segment;
    }
    segments_[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(segments_[i], &QToolButton::toggled, this, [this, i](bool choisi) {
            if (choisi && !parLeProgramme_)
                Q_EMIT Action(i);
        });
    // A forced appearance sends no palette event: repaint on the service's word.
    connect(new Apparence::Observateur(this), &Apparence::Observateur::Changement, this, [this] {
        for (QToolButton* b : segments_)
            b->update();
    });
}

QSize SegmentsOrientation::sizeHint() const {
    // Its segments side by side (their layout counts none, as they take whatever room it gives).
    const QSize segment = segments_[0]->sizeHint();
    return {2 * segment.width(), segment.height()};
}

int SegmentsOrientation::SelectedSegmentIndex() const {
    for (int i = 0; i < 2; ++i)
        if (segments_[i]->isChecked())
            return i;
    return -1;
}

void SegmentsOrientation::SetSelectedSegmentIndex(int index) {
    if (index < 0 || index > 1)
        return;
    parLeProgramme_ = true;
    segments_[index]->setChecked(true);
    parLeProgramme_ = false;
}

QToolButton* SegmentsOrientation::Segment(int index) const {
    return index >= 0 && index < 2 ? segments_[index] : nullptr;
}
