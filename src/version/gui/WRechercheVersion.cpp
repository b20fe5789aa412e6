/*
 * Runs the version check in two ways, both through ClientVersion and both leaving the offer in the
 * main window's fields by way of ranger. The dialog sends its request while it is being built,
 * shows a progress page, then either closes by itself or turns to a second page with the outcome.
 * VerificationAutomatique does the same without a window and calls back when the offer is newer.
 * Each path connects to the client's signals before sending.
 */
#include "version/gui/WRechercheVersion.h"

#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/mrtImages.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "version/lsVersion.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Leaves what a version file offers in the main window's fields; true when it is newer.
bool ranger(const ChampsVersion& champs, const InfoVersion& info, const QString& courante) {
    // Stored whether or not the offer is newer; a field the caller left null is skipped.
    if (champs.versionDisponible)
        *champs.versionDisponible = info.version;
    if (champs.versionInfoHTML)
        *champs.versionInfoHTML = info.infoHTML;
    // The running version is passed in its short form, so a development build's non-release number
    // plays no part in the comparison.
    return VerificationVersion::EstPlusRecente(info.version, courante);
}
} // namespace

WRechercheVersion::WRechercheVersion(ServicesVersion services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setWindowTitle(lsMenus::kMenuVerifierMisesAJour());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({433, 113});

    f.Etiquette(this, QStringLiteral("Canvas1"), QString(), {15, 19, 64, 64})
        ->setPixmap(mrtImages::Image(QStringLiteral("download64")));
    pages_ = f.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), QRect(91, 1, 342, 112));
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    pages_->addWidget(page1);
    pages_->addWidget(page2);
    barre_ = f.Ajouter(new QProgressBar(page1), QStringLiteral("ProgressBar1"), QRect(101, 47, 283, 20));
    // An empty range makes the bar a busy indicator: the check has no progress to report.
    barre_->setRange(0, 0);
    stRecherche_ =
        f.Etiquette(page1, QStringLiteral("StaticText1"), lsVersion::kMessageRecherche(), {101, 15, 322, 20});
    pbAnnuler_ = f.Bouton(page1, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {343, 79, 80, 20});
    pbAnnuler_->setDefault(true);
    stMessage_ =
        f.Etiquette(page2, QStringLiteral("STMessage"), lsVersion::kVersionAJour(), {101, 19, 322, 20});
    // Why the check failed, in words, between the message and the button.
    stRaison_ = f.Etiquette(page2, QStringLiteral("STRaison"), QString(), {101, 39, 322, 40});
    stRaison_->setWordWrap(true);
    stRaison_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stRaison_->hide();
    pbFermer_ = f.Bouton(page2, QStringLiteral("PBFermer"), lsCommuns::kFermer(), {343, 79, 80, 20});
    f.AjusterLegendes();
    connect(pbAnnuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbFermer_, &QPushButton::clicked, this, &QDialog::accept);

    // Opening: the flag cleared, the request sent.
    if (services_.champs.versionAffiche)
        *services_.champs.versionAffiche = false;
    // A child of the dialog: destroying the dialog, after a cancel for instance, also destroys the
    // client and so abandons a request still under way.
    client_ = new ClientVersion(services_.reseau, services_.configuration, this);
    connect(client_, &ClientVersion::Recu, this, &WRechercheVersion::recu);
    connect(client_, &ClientVersion::Echec, this, &WRechercheVersion::echec);
    // Even a refused address is reported through the event loop, so echec never runs inside this
    // constructor.
    client_->Envoyer();
}

WRechercheVersion::~WRechercheVersion() = default;

void WRechercheVersion::Verifier(const ServicesVersion& services, QWidget* parent) {
    WRechercheVersion w(services, parent);
    w.setWindowModality(Qt::WindowModal);
    // exec runs the event loop in which the answer arrives; the caller reads the outcome from the
    // shared fields once it returns.
    w.exec();
}

void WRechercheVersion::recu(const InfoVersion& info) {
    if (ranger(services_.champs, info, services_.configuration.version.courte)) {
        if (services_.champs.versionAffiche)
            *services_.champs.versionAffiche = true;
        // The sheet closes without showing its second page; versionAffiche tells the caller that
        // there is a newer version to present.
        accept();
        return;
    }
    // The second page already holds the up-to-date message from the constructor, and the reason
    // stays hidden.
    pages_->setCurrentIndex(1);
    pbFermer_->setDefault(true);
}

void WRechercheVersion::montrerRaison(const QString& raison) {
    // What the lines hold of it, ended by "…" and whole in the tooltip when they cannot hold it all.
    const QFontMetrics metriques(stRaison_->font());
    const QRect zone = stRaison_->contentsRect();
    const auto tient = [&](const QString& t) {
        // The text is laid out with the label's own width, alignment and wrapping; it fits when
        // the resulting height stays within the label's.
        return metriques.boundingRect(zone, int(stRaison_->alignment()) | Qt::TextWordWrap, t).height() <=
               zone.height();
    };
    QString montre = raison;
    if (!tient(montre)) {
        // The longest start that holds, found by halves: a reply's text may be of any length.
        qsizetype bas = 0, haut = raison.size();
        // The start of length bas is known to hold, or is empty, and no length above haut does.
        // With 10 characters of which 6 fit, milieu goes 5, 8, 6, 7 and both ends meet at 6.
        while (bas < haut) {
            // Rounded up so that the search ends: with bas 6 and haut 7, rounding down would give
            // 6 again and bas would never move.
            const qsizetype milieu = (bas + haut + 1) / 2;
            if (tient(raison.left(milieu) + QStringLiteral("…")))
                bas = milieu;
            else
                haut = milieu - 1;
        }
        // Trimmed so that no space is left before the ellipsis when the cut falls between two
        // words.
        montre = raison.left(bas).trimmed() + QStringLiteral("…");
    }
    stRaison_->setText(montre);
    // A text shown whole needs no tooltip; setting an empty one also removes any earlier one.
    stRaison_->setToolTip(montre == raison ? QString() : BulleTexte(raison));
    stRaison_->setVisible(!raison.isEmpty());
}

void WRechercheVersion::echec(int numero, const QString& raison) {
    // No version is on offer after a failure. versionAffiche is already false since the
    // constructor.
    if (services_.champs.versionDisponible)
        services_.champs.versionDisponible->clear();
    stMessage_->setText(
        Commun::LibelleDynamique(lsVersion::kVerificationImpossible(), QString::number(numero)));
    montrerRaison(raison);
    pages_->setCurrentIndex(1);
    pbFermer_->setDefault(true);
}

void VerificationAutomatique(const ServicesVersion& services, QObject* parent,
                             std::function<void()> ouvrirNouvelle) {
    auto* client = new ClientVersion(services.reseau, services.configuration, parent);
    // Copied because the handlers run after this function has returned, when `services` may be
    // gone.
    const ChampsVersion champs = services.champs;
    const QString courante = services.configuration.version.courte;
    // The client is also the context of both connections, so they end with it: if `parent` is
    // destroyed first, no handler runs.
    QObject::connect(client, &ClientVersion::Recu, client,
                     [client, champs, courante, ouvrirNouvelle](const InfoVersion& info) {
                         const bool nouvelle = ranger(champs, info, courante);
                         // Written before the callback, which can thus rely on all the fields
                         // being up to date.
                         if (champs.versionAffiche)
                             *champs.versionAffiche = nouvelle;
                         // Deferred, since the client is still emitting the signal that led here.
                         client->deleteLater();
                         if (nouvelle && ouvrirNouvelle)
                             ouvrirNouvelle();
                     });
    // The handler takes the number alone and ignores it: a failed automatic check shows nothing
    // and leaves versionAffiche as it was.
    QObject::connect(client, &ClientVersion::Echec, client, [client, champs](int) {
        if (champs.versionDisponible)
            champs.versionDisponible->clear();
        client->deleteLater();
    });
    client->Envoyer();
}
