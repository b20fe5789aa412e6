#include "app/gui/WAbout.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "app/gui/PolicesSysteme.h"
#include "app/lsAbout.h"
#include "core/lsCommuns.h"
#include "mainwindow/gui/ImagesNommees.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

QLabel* etiquette(QWidget* parent, const QString& nom, const QRect& r, const QString& texte,
                  Qt::Alignment alignement) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(AEchelle(r));
    l->setFont(PolicesSysteme::PetiteSysteme());
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setFocusPolicy(Qt::NoFocus);
    CouleursLisibles::Texte(l, Qt::black);
    return l;
}

} // namespace

WAbout::WAbout(const VersionApp& version, const QString& ligneCopyright, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("WAbout"));
    setWindowTitle(QStringLiteral("Marovinta"));
    setFixedSize(AEchelle(470, 285));

    staticText3_ = etiquette(this, QStringLiteral("StaticText3"), QRect(0, 175, 458, 19), ligneCopyright,
                             Qt::AlignHCenter);
    pbProgression_ = new QProgressBar(this);
    pbProgression_->setObjectName(QStringLiteral("PBProgression"));
    pbProgression_->setGeometry(AEchelle(89, 245, 280, 20));
    pbProgression_->setRange(0, 100);
    pbProgression_->setValue(0);
    pbProgression_->setTextVisible(false);
    pbProgression_->hide();

    stProgression_ = etiquette(this, QStringLiteral("STProgression"), QRect(96, 221, 267, 20),
                               lsAbout::kInitialisation(), Qt::AlignHCenter);
    QFont gras = stProgression_->font();
    gras.setBold(true);
    stProgression_->setFont(gras);

    staticText4_ = etiquette(this, QStringLiteral("StaticText4"), QRect(22, 133, 286, 20),
                             lsCommuns::kLogicielDeGestionDeFilms(), Qt::AlignLeft);
    staticText1_ = etiquette(this, QStringLiteral("StaticText1"), QRect(328, 133, 111, 20),
                             QStringLiteral("v 0.0.0"), Qt::AlignRight);

    cLogo_ = new QLabel(this);
    cLogo_->setObjectName(QStringLiteral("CLogo"));
    cLogo_->setGeometry(AEchelle(0, -1, 470, 130));
    cLogo_->setFocusPolicy(Qt::NoFocus);
    nomLogo_ = QStringLiteral("logo_marovinta_2013");
    // Opening handlers: the version text, then the logo of a beta build.
    staticText1_->setText(version.TexteVersionComplete());
    if (version.EstBeta())
        nomLogo_ = QStringLiteral("logo_marovinta_beta");
    cLogo_->setPixmap(ImagesNommees::Image(nomLogo_));
}

void WAbout::AfficherMaintenant() {
    show();
    raise();
    // The window must be on screen before the slower start-up steps run on this same thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void WAbout::AfficherProgression(const QString& texte) {
    stProgression_->setText(texte);
    stProgression_->repaint();
}

void WAbout::AfficherBarreOccupee() {
    pbProgression_->setRange(0, 0);
    pbProgression_->setValue(0);
    pbProgression_->show();
    pbProgression_->repaint();
}

void WAbout::closeEvent(QCloseEvent* event) {
    if (fermetureAutorisee_)
        event->accept();
    else
        event->ignore();
}

void WAbout::Fermer() {
    fermetureAutorisee_ = true;
    close();
    deleteLater();
}
