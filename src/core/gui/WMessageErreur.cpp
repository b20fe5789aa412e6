#include "core/gui/WMessageErreur.h"
#include "core/gui/EchelleFormulaires.h"

#include "core/lsCommuns.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QLabel* texteFixe(const QString& nom, const QString& texte, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    // Details carry database and server messages: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(texte);
    return label;
}

} // namespace

WMessageErreur::WMessageErreur(const MErreurs::ContenuMessage& contenu, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WMessageErreur"));
    const bool information = contenu.genre == MErreurs::Genre::Information;
    setWindowTitle(information ? lsCommuns::kInformation() : lsCommuns::kErreur());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(AEchelle(547, 287));

    STTitre = texteFixe(QStringLiteral("STTitre"), contenu.titre, this);
    STTitre->setGeometry(AEchelle(66, 20, 326, 18));
    STTitre->setWordWrap(true);
    QFont gras = STTitre->font();
    gras.setBold(true);
    STTitre->setFont(gras);

    PBOK = new QPushButton(lsCommuns::kOK(), this);
    PBOK->setObjectName(QStringLiteral("PBOK"));
    PBOK->setGeometry(AEchelle(427, 247, 100, 20));
    PBOK->setDefault(true);
    connect(PBOK, &QPushButton::clicked, this, &QDialog::accept);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(AEchelle(15, 20, 32, 32));
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setPixmap(
        style()
            ->standardIcon(information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical,
                           nullptr, this)
            .pixmap(32, 32));

    STDetail = texteFixe(QStringLiteral("STDetail"), contenu.detail, this);
    STDetail->setGeometry(AEchelle(66, 42, 461, 201));
    STDetail->setWordWrap(true);

    STCode = texteFixe(QStringLiteral("STCode"), contenu.ligneCode, this);
    STCode->setGeometry(AEchelle(66, 247, 343, 20));
    QFont petite = STCode->font();
    if (petite.pointSizeF() > 2)
        petite.setPointSizeF(petite.pointSizeF() - 2);
    STCode->setFont(petite);

    PBOK->setFocus();
    centrer();
}

void WMessageErreur::reject() {}

void WMessageErreur::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window manager may leave the keyboard in the window behind a new one.
    PBOK->setFocus();
    activateWindow();
    raise();
}

void WMessageErreur::centrer() {
    const QWidget* devant = QApplication::activeWindow();
    QScreen* ecran = devant ? devant->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    move(ecran->availableGeometry().center() - rect().center());
}
