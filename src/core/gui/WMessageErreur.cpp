#include "core/gui/WMessageErreur.h"

#include "core/lsCommuns.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

template <class Label = QLabel> Label* texteFixe(const QString& nom, const QString& texte, QWidget* parent) {
    auto* label = new Label(parent);
    label->setObjectName(nom);
    // Details carry database and server messages: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(texte);
    return label;
}

// The detail's box: as many average letters wide and lines high in its font, whatever the text, so that the
// window keeps its size for every message and grows with the font; a longer text makes it taller, up to
// `plafond`: what does not fit below it is not shown.
class BoiteDetail : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.averageCharWidth() * kColonnes, std::min(plafond, fm.lineSpacing() * kLignes)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    int heightForWidth(int largeur) const override {
        return std::min(plafond, std::max(QLabel::heightForWidth(largeur), sizeHint().height()));
    }

    int plafond = QWIDGETSIZE_MAX;

private:
    static constexpr int kColonnes = 66;
    static constexpr int kLignes = 13;
};

// The code line's letters: two points below the window's.
QFont petite(QFont f) {
    if (f.pointSizeF() > 2)
        f.setPointSizeF(f.pointSizeF() - 2);
    return f;
}

} // namespace

WMessageErreur::WMessageErreur(const MErreurs::ContenuMessage& contenu, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WMessageErreur"));
    const bool information = contenu.genre == MErreurs::Genre::Information;
    setWindowTitle(information ? lsCommuns::kInformation() : lsCommuns::kErreur());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);

    STTitre = texteFixe(QStringLiteral("STTitre"), contenu.titre, this);
    STTitre->setWordWrap(true);
    // Bold only: its size follows the window's.
    QFont gras;
    gras.setBold(true);
    STTitre->setFont(gras);

    PBOK = new QPushButton(lsCommuns::kOK(), this);
    PBOK->setObjectName(QStringLiteral("PBOK"));
    PBOK->setDefault(true);
    connect(PBOK, &QPushButton::clicked, this, &QDialog::accept);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setPixmap(
        style()
            ->standardIcon(information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical,
                           nullptr, this)
            .pixmap(32, 32));

    STDetail = texteFixe<BoiteDetail>(QStringLiteral("STDetail"), contenu.detail, this);
    STDetail->setWordWrap(true);

    STCode = texteFixe(QStringLiteral("STCode"), contenu.ligneCode, this);
    STCode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    STCode->setFont(petite(font()));

    // The icon left of the texts, the title over the detail, the code line beside OK along the bottom.
    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    grille->addWidget(Canvas1, 0, 0, 2, 1, Qt::AlignTop);
    grille->addWidget(STTitre, 0, 1, 1, 2);
    grille->addWidget(STDetail, 1, 1, 1, 2);
    grille->addWidget(STCode, 2, 1);
    grille->addWidget(PBOK, 2, 2, Qt::AlignRight);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(1, 1);

    PBOK->setFocus();
    plafonner();
    centrer();
}

void WMessageErreur::plafonner() {
    auto* detail = static_cast<BoiteDetail*>(STDetail);
    detail->plafond = QWIDGETSIZE_MAX;
    detail->updateGeometry();
    layout()->activate();
    const QScreen* ecran = ecranDevant();
    if (!ecran)
        return;
    // The title bar and the frame, once the window manager has framed the window.
    const int cadre = isVisible() && frameGeometry().height() > height()
                          ? frameGeometry().height() - height()
                          : 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int trop = height() + cadre - ecran->availableGeometry().height();
    if (trop <= 0)
        return;
    // A detail taller than the screen holds is cut, so that OK stays on the screen.
    const int voulue = detail->heightForWidth(detail->width());
    detail->plafond = std::max(QFontMetrics(detail->font()).lineSpacing(), voulue - trop);
    detail->updateGeometry();
    layout()->activate();
}

void WMessageErreur::reject() {}

void WMessageErreur::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The code line stays smaller than the window's letters at another font.
    if (e->type() == QEvent::FontChange && STCode) {
        STCode->setFont(petite(font()));
        plafonner();
    }
}

void WMessageErreur::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window manager may leave the keyboard in the window behind a new one.
    PBOK->setFocus();
    activateWindow();
    raise();
}

QScreen* WMessageErreur::ecranDevant() {
    const QWidget* devant = QApplication::activeWindow();
    return devant ? devant->screen() : QGuiApplication::primaryScreen();
}

void WMessageErreur::centrer() {
    const QScreen* ecran = ecranDevant();
    if (!ecran)
        return;
    move(ecran->availableGeometry().center() - rect().center());
}
