#include "app/gui/WAbout.h"
#include "core/gui/CouleursLisibles.h"

#include "app/gui/PolicesSysteme.h"
#include "app/lsAbout.h"
#include "core/lsCommuns.h"
#include "mainwindow/gui/ImagesNommees.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

QLabel* etiquette(FormulaireFixe& f, QWidget* parent, const QString& nom, const QRect& r,
                  const QString& texte, Qt::Alignment alignement) {
    QLabel* l = f.Etiquette(parent, nom, texte, r, alignement);
    l->setFont(PolicesSysteme::PetiteSysteme());
    l->setFocusPolicy(Qt::NoFocus);
    CouleursLisibles::Texte(l, Qt::black);
    return l;
}

} // namespace

WAbout::WAbout(const VersionApp& version, const QString& ligneCopyright, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("WAbout"));
    setWindowTitle(QStringLiteral("Marovinta"));
    formulaire_.Dimensionner({470, 285});

    staticText3_ = etiquette(formulaire_, this, QStringLiteral("StaticText3"), QRect(0, 175, 458, 19),
                             ligneCopyright, Qt::AlignHCenter);
    pbProgression_ =
        formulaire_.Ajouter(new QProgressBar(this), QStringLiteral("PBProgression"), QRect(89, 245, 280, 20));
    pbProgression_->setRange(0, 100);
    pbProgression_->setValue(0);
    pbProgression_->setTextVisible(false);
    pbProgression_->hide();

    stProgression_ = etiquette(formulaire_, this, QStringLiteral("STProgression"), QRect(96, 221, 267, 20),
                               lsAbout::kInitialisation(), Qt::AlignHCenter);
    QFont gras = stProgression_->font();
    gras.setBold(true);
    stProgression_->setFont(gras);

    staticText4_ = etiquette(formulaire_, this, QStringLiteral("StaticText4"), QRect(22, 133, 286, 20),
                             lsCommuns::kLogicielDeGestionDeFilms(), Qt::AlignLeft);
    staticText1_ = etiquette(formulaire_, this, QStringLiteral("StaticText1"), QRect(328, 133, 111, 20),
                             QStringLiteral("v 0.0.0"), Qt::AlignRight);

    cLogo_ = formulaire_.Etiquette(this, QStringLiteral("CLogo"), QString(), {0, -1, 470, 130});
    cLogo_->setFocusPolicy(Qt::NoFocus);
    nomLogo_ = QStringLiteral("logo_marovinta_2013");
    // Opening handlers: the version text, then the logo of a beta build.
    staticText1_->setText(version.TexteVersionComplete());
    if (version.EstBeta())
        nomLogo_ = QStringLiteral("logo_marovinta_beta");
    cLogo_->setPixmap(ImagesNommees::Image(nomLogo_));
    formulaire_.AjusterLegendes();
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
