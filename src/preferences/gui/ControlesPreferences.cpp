#include "preferences/gui/ControlesPreferences.h"

#include "core/Apparence.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QToolButton>

BarreListe::BarreListe(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void BarreListe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window).darker(104));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
}

ControleSegments::ControleSegments(QWidget* parent) : QWidget(parent), groupe_(new QButtonGroup(this)) {
    groupe_->setExclusive(true);
}

void ControleSegments::AjouterSegment(const QString& image, int largeur) {
    auto* s = new QToolButton(this);
    s->setCheckable(true);
    s->setToolButtonStyle(Qt::ToolButtonIconOnly);
    int x = 0;
    for (const QToolButton* autre : segments_)
        x += autre->width();
    s->setGeometry(x, 0, largeur, height() > 0 ? height() : 24);
    groupe_->addButton(s, static_cast<int>(segments_.size()));
    segments_.append(s);
    images_.append(image);
    majImages();
}

void ControleSegments::majImages() {
    const bool sombre = Apparence::PaletteSombre(palette());
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        const QString base = QStringLiteral(":/images/") + images_[i];
        const QString dm = base + QStringLiteral("_DM.svg");
        segments_[i]->setIcon(QIcon(sombre && QFile::exists(dm) ? dm : base + QStringLiteral(".svg")));
    }
}

void ControleSegments::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange)
        majImages();
    QWidget::changeEvent(e);
}

int ControleSegments::NombreSegments() const {
    return static_cast<int>(segments_.size());
}

int ControleSegments::Selection() const {
    return groupe_->checkedId();
}

void ControleSegments::Selectionner(int segment) {
    if (segment >= 0 && segment < segments_.size()) {
        segments_[segment]->setChecked(true);
        return;
    }
    // Nothing selected: an exclusive group keeps a checked button, so it is lifted for the moment.
    groupe_->setExclusive(false);
    for (QToolButton* s : segments_)
        s->setChecked(false);
    groupe_->setExclusive(true);
}

void ControleSegments::Ajuster() {
    int largeur = 0;
    for (QToolButton* s : segments_) {
        s->resize(s->width(), height());
        largeur += s->width();
    }
    resize(largeur, height());
}

void DelegueListeLaterale::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    const bool entete = index.data(Qt::UserRole).isValid();
    const bool choisi = !entete && (option.state & QStyle::State_Selected);
    p->fillRect(option.rect, choisi ? QColor(0x33, 0x6E, 0xBD) : QColor(0x33, 0x33, 0x33));
    if (index.column() == 0) {
        QFont f = option.font;
        f.setPixelSize(entete ? 14 : 12);
        f.setBold(entete);
        p->setFont(f);
        p->setPen(entete ? QColor(0xAA, 0xAA, 0xAA) : QColor(Qt::white));
        const QRect r = option.rect.adjusted(entete ? 10 : 4, 0, 0, 0);
        const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget);
        const int largeur = vue ? vue->viewport()->width() - 30 : r.width();
        const QString texte =
            entete ? index.data().toString()
                   : QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, largeur);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, texte);
    }
    p->restore();
}
