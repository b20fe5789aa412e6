/*
 * Shows the DVDfr terms of use in a window that only its OK button closes, and remembers the
 * acceptance in the global settings. Demander is the way in: it runs the next step at once when
 * the terms were accepted before, otherwise when OK is pressed. The addresses in the text open
 * through one function, reached by keyboard from the text browser's signal and by mouse from an
 * event filter.
 */
#include "sources/gui/WMentionLegaleSite.h"

#include "controls/gui/AjustementEcran.h"

#include "core/Apparence.h"
#include "core/lsCommuns.h"
#include "prefs/ReglagesProfil.h"
#include "sources/lsSourcesInternet.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QString kCle = QStringLiteral("licence_dvdfr_ok");

void mettreEnForme(QTextEdit& zone, int debut, int longueur, QTextCharFormat format,
                   const QString& lien = {}) {
    // An address missing from the text has a start of -1, and there is then nothing to format.
    if (debut < 0)
        return;
    QTextCursor c(zone.document());
    c.setPosition(debut);
    c.setPosition(debut + longueur, QTextCursor::KeepAnchor);
    if (!lien.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(lien);
    }
    // Merging changes only the properties set in `format`, so the function can run again on the
    // same text.
    c.mergeCharFormat(format);
}

} // namespace

// The window flags ask for a title bar without the usual buttons. An empty `ouvrir` is replaced by
// the desktop's own way of opening an address.
WMentionLegaleSite::WMentionLegaleSite(ReglagesProfil& reglages, QWidget* parent, OuvrirAdresse ouvrir)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), reglages_(reglages),
      ouvrir_(std::move(ouvrir)), mention_(MentionLegaleDVDfr::Construire()) {
    if (!ouvrir_)
        ouvrir_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setWindowTitle(lsSourcesInternet::kMentionLegale());
    setWindowModality(Qt::WindowModal);
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({640, 318});

    // Tab and Shift+Tab go from address to address in the text, and Return opens the one reached; a click
    // opens an address through the viewport's filter.
    auto* licence = f.Ajouter(new QTextBrowser(this), QStringLiteral("EFLicence"), {20, 14, 600, 253});
    // The browser must not load the page into itself; it still emits anchorClicked, which is what
    // opens the address.
    licence->setOpenLinks(false);
    licence->setReadOnly(true);
    // Comes after setReadOnly, which resets these flags. LinksAccessibleByMouse is left out
    // because the event filter already handles clicks, and with it a click could open the page
    // twice.
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByKeyboard);
    connect(licence, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { ouvrir_(url); });
    efLicence_ = licence;
    efLicence_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efLicence_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efLicence_->setPlainText(mention_.texte);
    efLicence_->viewport()->installEventFilter(this);

    // Needs the text in place, since the formats are laid on character positions of the document.
    AppliquerFormats();
    efLicence_->setTextCursor(QTextCursor(efLicence_->document()));

    pbOK_ = f.Bouton(this, QStringLiteral("PBOK"), lsCommuns::kOK(), {540, 279, 80, 20});
    pbOK_->setDefault(true);
    pbOK_->setAutoDefault(true);
    connect(pbOK_, &QPushButton::clicked, this, &WMentionLegaleSite::PBOK_Action);
    setTabOrder(efLicence_, pbOK_);
    f.DeclarerPied({pbOK_});
    f.AjusterLegendes();
}

QColor WMentionLegaleSite::CouleurLien() {
    // The pure blue of the links cannot be read on a dark background.
    return Apparence::ModeSombre() ? QColor(110, 160, 255) : QColor(0, 0, 255);
}

void WMentionLegaleSite::AppliquerFormats() {
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    mettreEnForme(*efLicence_, int(mention_.texte.indexOf(mention_.intro)), int(mention_.intro.size()), gras);
    QTextCharFormat lien;
    lien.setForeground(CouleurLien());
    lien.setFontUnderline(true);
    mettreEnForme(*efLicence_, mention_.beginLienInfosLegales,
                  mention_.endLienInfosLegales - mention_.beginLienInfosLegales, lien,
                  MentionLegaleDVDfr::kAdresseInfosLegales);
    mettreEnForme(*efLicence_, mention_.beginLienLicensing,
                  mention_.endLienLicensing - mention_.beginLienLicensing, lien,
                  MentionLegaleDVDfr::kAdresseLicensing);
}

void WMentionLegaleSite::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    // The link colour is stored in the document and does not follow the palette, so it is laid
    // again when the theme changes. The test on efLicence_ covers a change that comes before the
    // text area exists.
    if (evenement->type() == QEvent::PaletteChange && efLicence_)
        AppliquerFormats();
}

bool WMentionLegaleSite::DejaAccepte(const ReglagesProfil& reglages) {
    return reglages.ValeurGlobale(kCle).toBool();
}

// Returns without waiting for the answer, so whatever depends on the acceptance belongs in
// `ensuite` and not after the call.
void WMentionLegaleSite::Demander(ReglagesProfil& reglages, QWidget* parent,
                                  const std::function<void()>& ensuite, OuvrirAdresse ouvrir) {
    if (DejaAccepte(reglages)) {
        ensuite();
        return;
    }
    auto* fenetre = new WMentionLegaleSite(reglages, parent, std::move(ouvrir));
    // The window belongs to no variable of the caller, so it deletes itself once closed.
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds a copy of `ensuite`, because the reference received here may be gone by the
    // time OK is pressed.
    connect(fenetre, &QDialog::accepted, fenetre, [ensuite] { ensuite(); });
    fenetre->open();
}

bool WMentionLegaleSite::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == efLicence_->viewport() && evenement->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        // Turns the click into a character position of the text, the same count that LienA
        // compares with the bounds of the addresses.
        const int p = efLicence_->cursorForPosition(souris->position().toPoint()).position();
        const QString page = mention_.LienA(p);
        if (!page.isEmpty())
            ouvrir_(QUrl(page));
    }
    // The area goes on handling the click (caret, selection).
    return QDialog::eventFilter(objet, evenement);
}

void WMentionLegaleSite::PBOK_Action() {
    // The acceptance is written before accept(), which emits the signal that runs the next step.
    reglages_.DefinirValeurGlobale(kCle, true);
    reglages_.Ecrire();
    accept();
}

// Escape and a close request both end up in reject(), so leaving it empty keeps the window open
// until OK is pressed.
void WMentionLegaleSite::reject() {}
