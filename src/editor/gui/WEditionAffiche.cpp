// The editor's poster: import, clipboard, clear, export, the poster view's menu and drop, enlargement.
#include "controls/gui/mrtPicture.h"
#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/CommunImages.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"
#include "core/gui/AlertBox.h"
#include "core/gui/OuvrirFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WEdition.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>

namespace {

// The first dropped or copied file, when it is a JPEG, PNG or GIF file by its extension.
QString fichierAffiche(const QMimeData* donnees) {
    if (!donnees || !donnees->hasUrls() || donnees->urls().isEmpty())
        return {};
    const QUrl url = donnees->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("gif")};
    // "file://localhost/..." (and the machine's own name), as some file managers write it, is a file here.
    const QString hote = url.host();
    const bool ici = hote.isEmpty() || hote.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
                     hote.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
    const QString fichier = ici ? url.path() : url.toLocalFile();
    return extensions.contains(QFileInfo(fichier).suffix().toLower()) ? fichier : QString();
}

} // namespace

ContexteReductionAffiches WEdition::contexteReduction() const {
    return services_.reduction.lireReglage ? services_.reduction : ContexteReductionProfil();
}

namespace {

// The picture format of the clipboard to read: PNG, which loses nothing, then JPEG and GIF, then the
// owner's first picture format.
QString formatImage(const QStringList& formats) {
    for (const QLatin1String connu :
         {QLatin1String("image/png"), QLatin1String("image/jpeg"), QLatin1String("image/gif")})
        if (formats.contains(connu))
            return connu;
    for (const QString& format : formats)
        if (format.startsWith(QLatin1String("image/")))
            return format;
    return {};
}

// The poster the editor last copied or cut, while the clipboard holds it.
QPointer<const QMimeData>& afficheCopiee() {
    static QPointer<const QMimeData> donnees;
    return donnees;
}

void copierAffiche(const QImage& image) {
    auto* donnees = new QMimeData;
    donnees->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(donnees);
    afficheCopiee() = donnees;
}

// A picture read smaller than it is (past the reader's limit): "Before" gives the size that was read.
void noterTailleLue(ContexteReductionAffiches& contexte, const Commun::ImageLue& lue, quint64 octets) {
    if (!lue.tailleFichier.isValid())
        return;
    contexte.avant =
        QString::number(lue.tailleFichier.width()) + u'x' + QString::number(lue.tailleFichier.height()) +
        u" - " + (contexte.texteTaille ? contexte.texteTaille(octets) : Commun::ConvertiTailleOctets(octets));
}

} // namespace

bool WEdition::pressePapierAvecImage() const {
    // The formats are asked once: each question waits for the owner, which may not answer.
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = donnees ? donnees->formats() : QStringList();
    for (const QString& format : formats)
        if (format.startsWith(QLatin1String("image/")) || format == QLatin1String("application/x-qt-image"))
            return true;
    return formats.contains(QLatin1String("text/uri-list")) && !fichierAffiche(donnees).isEmpty();
}

void WEdition::texteTailleAffiche() {
    // A stored poster no reader takes shows as none; it can still be removed.
    if (image.isNull() && afficheIllisibleGardee_) {
        stTailleAffiche_->setText(lsPrincipal::kAfficheStockeeIllisible());
        return;
    }
    stTailleAffiche_->setText(Commun::CalculTailleImage(image) + u'\n' + lsCommuns::kCliquerPourAgrandir());
}

void WEdition::activerBoutonsAffiche(bool avecAffiche) {
    for (QPushButton* b : {pbAfficheCouper_, pbAfficheCopier_, pbAfficheExporter_})
        b->setEnabled(avecAffiche);
    pbAfficheEffacer_->setEnabled(avecAffiche || afficheIllisibleGardee_);
}

void WEdition::MontrerNouvelleAffiche(const QImage& picture) {
    image = picture;
    afficheIllisibleGardee_ = false;
    texteTailleAffiche();
    cAffiche_->SetBackdrop(image, false, QString());
    cAfficheEdition_->SetBackdrop(image, false, QString());
    activerBoutonsAffiche(true);
}

bool WEdition::ChargerAffiche(const QString& fichier) {
    const Commun::ImageLue lue = Commun::LireImageFichier(fichier);
    if (lue.image.isNull()) {
        // The poster shown stays.
        Commun::AlertBox(lue.erreur, this);
        return false;
    }
    QImage picture = lue.image;
    ContexteReductionAffiches contexte = contexteReduction();
    noterTailleLue(contexte, lue, quint64(QFileInfo(fichier).size()));
    Commun::ControleTailleImage(picture, contexte, this);
    if (picture.isNull())
        return false;
    MontrerNouvelleAffiche(picture);
    return true;
}

void WEdition::ImporterAffiche() {
    const QString fichier =
        Commun::SelectFile(lsPrincipal::kOuvrirUneAffiche(),
                           Commun::kFichiersImage() + QStringLiteral(" (*.jpg *.gif *.png)"), this);
    if (!fichier.isEmpty())
        ChargerAffiche(fichier);
}

void WEdition::CollerAffiche() {
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    if (!pressePapierAvecImage()) {
        Commun::AlertBox(lsPrincipal::kPressePapierSansImage(), this);
        return;
    }
    // The editor's own copy is a picture already. Another program's picture data go through the reader,
    // which refuses a drawing and a picture cut short; they are asked for once, as the owner may not answer.
    // Else a copied picture file.
    ContexteReductionAffiches contexte = contexteReduction();
    QImage picture;
    const QString format = formatImage(donnees->formats());
    if (donnees == afficheCopiee()) {
        picture = qvariant_cast<QImage>(donnees->imageData());
    } else if (!format.isEmpty()) {
        // The toolkit hands the owner's bytes over whole; past a picture file's cap they are not decoded.
        const QByteArray octets = donnees->data(format);
        const qint64 plafond = LectureBornee::Plafond(Commun::kImageFichierMax);
        const Commun::ImageLue lue =
            octets.isEmpty() ? Commun::ImageLue{{}, Commun::kPressePapierSansDonnees(), {}}
            : octets.size() > plafond
                ? Commun::ImageLue{{}, LectureBornee::CauseDonneesTropGrandes(plafond), {}}
                : Commun::LireImageDonnees(octets);
        if (lue.image.isNull()) {
            Commun::AlertBox(Commun::LibelleDynamique(Commun::kImagePressePapierIllisible(), lue.erreur),
                             this);
            return;
        }
        picture = lue.image;
        noterTailleLue(contexte, lue, quint64(octets.size()));
    } else if (const QString fichier = fichierAffiche(donnees); !fichier.isEmpty()) {
        ChargerAffiche(fichier);
        return;
    }
    if (picture.isNull()) {
        Commun::AlertBox(lsPrincipal::kPressePapierSansImage(), this);
        return;
    }
    Commun::ControleTailleImage(picture, contexte, this);
    if (!picture.isNull())
        MontrerNouvelleAffiche(picture);
}

void WEdition::CopierAffiche() {
    if (image.isNull()) {
        Commun::AlertBox(lsPrincipal::kPasDAfficheACopier(), this);
        return;
    }
    copierAffiche(image);
}

void WEdition::CouperAffiche() {
    if (image.isNull()) {
        Commun::AlertBox(lsPrincipal::kPasDAfficheACouper(), this);
        return;
    }
    copierAffiche(image);
    EffacerAffiche();
}

void WEdition::EffacerAffiche() {
    if (image.isNull() && !afficheIllisibleGardee_)
        return;
    image = QImage();
    afficheIllisibleGardee_ = false;
    cAffiche_->EraseBackdrop();
    cAfficheEdition_->EraseBackdrop();
    // The keyboard on a button that goes grey with the poster goes on from the one that brings a poster, not
    // from the window's Cancel, which Qt would give it.
    const QWidget* focus = focusWidget();
    if (focus && (focus == pbAfficheEffacer_ || focus == pbAfficheCouper_ || focus == pbAfficheCopier_ ||
                  focus == pbAfficheExporter_))
        pbAfficheImporter_->setFocus(Qt::OtherFocusReason);
    activerBoutonsAffiche(false);
    texteTailleAffiche();
}

void WEdition::ExporterAffiche() {
    if (image.isNull()) {
        Commun::AlertBox(lsPrincipal::kPasDAfficheAExporter(), this);
        return;
    }
    const QString fichier =
        QFileDialog::getSaveFileName(this, lsPrincipal::kExporterLAffiche(), QStringLiteral("marovinta.JPG"),
                                     QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (!fichier.isEmpty())
        ExporterAfficheVers(fichier);
}

bool WEdition::ExporterAfficheVers(const QString& fichier) {
    EcritureAtomique::Fichier sortie(fichier);
    QString erreur;
    if (!sortie.open(QIODevice::WriteOnly)) {
        erreur = sortie.errorString();
    } else {
        // A poster read from a JPEG file and unchanged is written as that file, not encoded again.
        const QByteArray jpeg = Commun::FichierJPEG(image);
        const EcritureAtomique::Resultat r =
            EcritureAtomique::Terminer(sortie, !jpeg.isEmpty() && EcritureAtomique::Ecrire(sortie, jpeg));
        if (r)
            return true;
        erreur = jpeg.isEmpty()
                     ? Commun::LibelleDynamique(Commun::kImageNonEncodable(), QString::number(image.width()),
                                                QString::number(image.height()))
                     : r.cause;
    }
    // The failure's own words name the file, then say why.
    Commun::AlertBox(lsCommuns::kErreurEcritureFichier() + u' ' + QDir::toNativeSeparators(fichier) +
                         QStringLiteral(": ") + erreur,
                     this);
    return false;
}

void WEdition::AgrandirAffiche() {
    if (!image.isNull())
        WAffiche::Afficher(image, efTitreVF_->text(), this);
}

void WEdition::CAfficheEdition_ConstructContextualMenu(QMenu* base) {
    QAction* entrees[] = {
        base->addAction(lsMenus::kMenuCouper()),           base->addAction(lsMenus::kMenuCopier()),
        base->addAction(lsMenus::kMenuColler()),           base->addSeparator(),
        base->addAction(lsPrincipal::kEffacerLAffiche()),  base->addSeparator(),
        base->addAction(lsPrincipal::kOuvrirUneAffiche()), base->addAction(lsPrincipal::kExporterLAffiche()),
    };
    if (image.isNull()) {
        for (int i : {0, 1, 7})
            entrees[i]->setEnabled(false);
        entrees[4]->setEnabled(afficheIllisibleGardee_);
    }
    if (!pressePapierImage_)
        entrees[2]->setEnabled(false);
}

bool WEdition::CAfficheEdition_ContextualMenuAction(QAction* hitItem) {
    if (!hitItem)
        return false;
    const QString texte = hitItem->text();
    const std::pair<QString, void (WEdition::*)()> operations[] = {
        {lsMenus::kMenuCouper(), &WEdition::CouperAffiche},
        {lsMenus::kMenuCopier(), &WEdition::CopierAffiche},
        {lsMenus::kMenuColler(), &WEdition::CollerAffiche},
        {lsPrincipal::kEffacerLAffiche(), &WEdition::EffacerAffiche},
        {lsPrincipal::kOuvrirUneAffiche(), &WEdition::ImporterAffiche},
        {lsPrincipal::kExporterLAffiche(), &WEdition::ExporterAffiche},
    };
    for (const auto& [libelle, operation] : operations) {
        if (texte == libelle) {
            (this->*operation)();
            return true;
        }
    }
    return false;
}

bool WEdition::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cAffiche_ && e->type() == QEvent::MouseButtonPress) {
        AgrandirAffiche();
        return true;
    }
    if (watched != cAfficheEdition_)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* souris = static_cast<QMouseEvent*>(e);
        const bool contextuel =
            souris->button() == Qt::RightButton || (souris->modifiers() & Qt::MetaModifier);
        if (contextuel)
            return false; // the contextual menu follows
        AgrandirAffiche();
        return true;
    }
    case QEvent::ContextMenu: {
        QMenu menu(this);
        CAfficheEdition_ConstructContextualMenu(&menu);
        CAfficheEdition_ContextualMenuAction(menu.exec(static_cast<QContextMenuEvent*>(e)->globalPos()));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* glisse = static_cast<QDropEvent*>(e);
        if (fichierAffiche(glisse->mimeData()).isEmpty())
            glisse->ignore();
        else
            glisse->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* depose = static_cast<QDropEvent*>(e);
        const QString fichier = fichierAffiche(depose->mimeData());
        if (fichier.isEmpty())
            return true;
        depose->acceptProposedAction();
        ChargerAffiche(fichier);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, e);
    }
}
