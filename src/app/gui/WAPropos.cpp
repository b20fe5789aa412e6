#include "app/gui/WAPropos.h"

#include "app/gui/PolicesSysteme.h"
#include "app/lsAbout.h"
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "core/Commun.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "mainwindow/gui/ImagesNommees.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

namespace {

const QColor kBleuLien(0x0F, 0x7F, 0xFE);

// Texts keep their carriage returns; the text areas show each as a paragraph break, one character each.
QString pourAffichage(QString texte) {
    // A one-for-one swap keeps the length, so the offsets held in credits_ still fall on the same
    // characters once the text is in the document.
    return texte.replace(QChar(13), QChar(u'\n'));
}

QFrame* cadre(FormulaireFixe& formulaire, QWidget* parent, const QString& nom) {
    // On the page panel, which stands at 160.
    auto* f = formulaire.Ajouter(new QFrame(parent), nom, QRect(23, 163, 589, 324));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    CouleursLisibles::Fond(f, Qt::white, Qt::black);
    return f;
}

template <typename Zone> Zone* zoneTexte(FormulaireFixe& formulaire, QFrame* cadre, const QString& nom) {
    // Inside the frame's line.
    const QRect bord = formulaire.Place(cadre);
    // One pixel in on each side: a frame of 589 by 324 leaves 587 by 322, and its line stays
    // visible around the text.
    auto* z = formulaire.Ajouter(new Zone(cadre), nom, bord.adjusted(1, 1, -1, -1));
    z->setReadOnly(true);
    z->setFrameShape(QFrame::NoFrame);
    z->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CouleursLisibles::Fond(z, Qt::white, Qt::black);
    // Must follow setReadOnly, which replaces the interaction flags with its own choice. The
    // keyboard flag lets the text be selected without a mouse.
    z->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return z;
}

} // namespace

// `ouvrirUrl` must hold a callable, since the handlers invoke it without testing it. The window
// flags ask for a title bar without a close button, which leaves OK and the Escape key of QDialog
// to end the dialog.
WAPropos::WAPropos(const VersionApp& version, const IdentiteProjet& identite, OuvrirUrl ouvrirUrl,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), identite_(identite),
      ouvrirUrl_(std::move(ouvrirUrl)) {
    setObjectName(QStringLiteral("WAPropos"));
    setWindowTitle(lsMenus::kMenuAProposDe());
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({639, 569});

    QLabel* logo = f.Etiquette(this, QStringLiteral("CLogo"), QString(), {74, 14, 470, 130});
    logo->setPixmap(ImagesNommees::Image(QStringLiteral("logo_marovinta_2013")));

    construirePages();

    QPushButton* ok = f.Bouton(this, QStringLiteral("PushButton1"), lsCommuns::kOK(), {542, 529, 69, 20});
    DonnerPoliceAEchelle(ok, PolicesSysteme::PetiteSysteme(12));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    construireLien();

    // Under the logo, which ends at 144, and above the pages, which start at 160.
    QLabel* description = f.Etiquette(this, QStringLiteral("StaticText4"),
                                      lsCommuns::kLogicielDeGestionDeFilms(), {23, 145, 235, 15});
    DonnerPetiteSysteme(description);

    QLabel* versionAffichee =
        f.Etiquette(this, QStringLiteral("STVersionMarovinta"), version.TexteVersionComplete(),
                    {421, 145, 189, 15}, Qt::AlignRight);
    DonnerPetiteSysteme(versionAffichee);

    // Starting at 511 with a width of 128, the picture ends at 639, the right edge of the window.
    QLabel* beta = f.Etiquette(this, QStringLiteral("CDev1"), QString(), {511, 0, 128, 128});
    beta->setPixmap(ImagesNommees::Image(QStringLiteral("Version_Beta")));
    beta->setVisible(version.EstBeta());

    QPushButton* don =
        f.Bouton(this, QStringLiteral("BBFaireUnDon"), lsMenus::kMenuFaireUnDon(), {23, 494, 150, 20});
    connect(don, &QPushButton::clicked, this, &WAPropos::BBFaireUnDon_Action);

    bbLicence_ = f.Bouton(this, QStringLiteral("BBLicence"), lsAbout::kLicence(), {461, 494, 150, 20});
    connect(bbLicence_, &QPushButton::clicked, this, &WAPropos::BBLicence_Action);

    for (QWidget* w : std::initializer_list<QWidget*>{logo, staticText3_, description, versionAffichee, beta})
        w->setFocusPolicy(Qt::NoFocus);
    FormulaireFixe::OrdreTabulation({efNoms_, ok, don, bbLicence_});
    f.DeclarerPied({ok, staticText3_});
    f.AjusterLegendes();

    // Opening handlers of the controls, then the window's own opening.
    efLicence_->setPlainText(pourAffichage(TexteLicence(Commun::kLangueInterface())));
    remplirCredits();
    // Credits show first, in step with the button, which was created with the licence caption.
    // BBLicence_Action keeps that pairing on each switch.
    pagePanel1_->setCurrentIndex(1);
    efNoms_->setFocus();
}

// The licence page and the credits page, over each other.
void WAPropos::construirePages() {
    pagePanel1_ =
        formulaire_.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), QRect(0, 160, 639, 329));
    auto* pageLicence = new QWidget;
    auto* pageCredits = new QWidget;
    // The stack takes ownership of both pages. The order of these two calls gives the indexes 0
    // and 1 that the constructor and BBLicence_Action use.
    pagePanel1_->addWidget(pageLicence);
    pagePanel1_->addWidget(pageCredits);

    QFrame* cadreCredits = cadre(formulaire_, pageCredits, QStringLiteral("Rectangle1"));
    QFrame* cadreLicence = cadre(formulaire_, pageLicence, QStringLiteral("Rectangle2"));
    efLicence_ = zoneTexte<QPlainTextEdit>(formulaire_, cadreLicence, QStringLiteral("EFLicence"));
    DonnerPetiteSysteme(efLicence_);
    efNoms_ = zoneTexte<QTextEdit>(formulaire_, cadreCredits, QStringLiteral("EFNoms"));
    efLicence_->setAccessibleName(lsAbout::kLicence());
    efNoms_->setAccessibleName(NomsControles::kCredits());
    // Without tracking, moves arrive only while a button is held, and the pointer would not change
    // on hovering over a link. The filter goes on the viewport because that child, not the text
    // area itself, receives the mouse events.
    efNoms_->viewport()->setMouseTracking(true);
    efNoms_->viewport()->installEventFilter(this);
}

void WAPropos::construireLien() {
    // The copyright line has the room its text takes in either language, up to the OK button.
    staticText3_ = formulaire_.Etiquette(this, QStringLiteral("StaticText3"), identite_.LigneCopyright(),
                                         {23, 529, 300, 19});
    QFont souligne = staticText3_->font();
    souligne.setUnderline(true);
    staticText3_->setFont(souligne);
    DonnerPetiteSysteme(staticText3_);
    CouleursLisibles::Texte(staticText3_, kBleuLien);
    staticText3_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter catches the press.
    staticText3_->installEventFilter(this);
    // A link: a screen reader's press follows it as a click does.
    Accessibilite::DonnerRole(staticText3_, QAccessible::Link);
    Accessibilite::PresserPar(staticText3_, [this] { StaticText3_MouseDown(); });
}

void WAPropos::remplirCredits() {
    // Kept as a member because FormePointeur and CliquerCredits look offsets up in it for as long
    // as the window lives.
    credits_ = Credits::Construire(identite_);
    efNoms_->setPlainText(pourAffichage(credits_.texte));
    QTextCursor c(efNoms_->document());
    // Selects `longueur` characters from `debut` and merges the format into them: a start of 10
    // and a length of 9 put the anchor at 10 and the cursor at 19, covering characters 10 to 18.
    // Merging leaves the properties not set here, such as the font size, as they were.
    auto styler = [&](qint64 debut, qint64 longueur, bool gras, bool souligne) {
        c.setPosition(static_cast<int>(debut));
        c.setPosition(static_cast<int>(debut + longueur), QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(kBleuLien);
        if (gras)
            f.setFontWeight(QFont::Bold);
        f.setFontUnderline(souligne);
        c.mergeCharFormat(f);
    };
    for (const PlageTexte& t : credits_.titres)
        styler(t.debut, t.longueur, true, false);
    // A negative start means there is no such link to style. The lengths 9 and 20 are fixed here,
    // so they must change if the linked words do.
    if (credits_.beginURLBootstrap >= 0)
        styler(credits_.beginURLBootstrap, 9, false, true);
    if (credits_.beginURLGlyphish >= 0)
        styler(credits_.beginURLGlyphish, 20, false, true);
    // A new cursor stands at position 0 without a selection, so the text area opens at its top.
    QTextCursor debut(efNoms_->document());
    efNoms_->setTextCursor(debut);
}

Qt::CursorShape WAPropos::FormePointeur(qint64 offset) const {
    return credits_.LienA(offset) == Credits::Lien::Aucun ? Qt::ArrowCursor : Qt::PointingHandCursor;
}

void WAPropos::CliquerCredits(qint64 offset) {
    switch (credits_.LienA(offset)) {
    case Credits::Lien::Bootstrap:
        ouvrirUrl_(identite_.siteBootstrap);
        break;
    case Credits::Lien::Glyphicons:
        ouvrirUrl_(identite_.siteGlyphicons);
        break;
    case Credits::Lien::Aucun:
        break;
    }
}

// Switches page, caption and focus together. Focus goes to the text area that has just become
// visible, so the keyboard scrolls what the user sees.
void WAPropos::BBLicence_Action() {
    // The button shows the other page's name.
    if (pagePanel1_->currentIndex() == 0) {
        pagePanel1_->setCurrentIndex(1);
        bbLicence_->setText(lsAbout::kLicence());
        efNoms_->setFocus();
    } else {
        pagePanel1_->setCurrentIndex(0);
        bbLicence_->setText(lsCommuns::kInformations());
        efLicence_->setFocus();
    }
}

void WAPropos::BBFaireUnDon_Action() {
    ouvrirUrl_(identite_.PageDon(Commun::kLangueInterface()));
}

void WAPropos::StaticText3_MouseDown() {
    ouvrirUrl_(identite_.AdresseCourriel());
}

bool WAPropos::eventFilter(QObject* objet, QEvent* event) {
    if (objet == efNoms_->viewport()) {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* souris = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the viewport, as cursorForPosition expects. The
        // result is the nearest text position, even for a point beside the text.
        const qint64 offset = efNoms_->cursorForPosition(souris->position().toPoint()).position();
        if (event->type() == QEvent::MouseButtonPress) {
            CliquerCredits(offset);
            return false; // the text area's own click handling goes on
        }
        // The text area sets its own pointer on a move: let it, then put ours.
        if (!dansFiltre_) {
            // sendEvent brings the same move back through this filter. The flag makes that inner
            // pass return false, so the text area handles the move; the outer pass then sets the
            // pointer and returns true, which stops a second delivery. Without the flag the filter
            // would call itself endlessly.
            dansFiltre_ = true;
            QCoreApplication::sendEvent(objet, event);
            dansFiltre_ = false;
            efNoms_->viewport()->setCursor(FormePointeur(offset));
            return true;
        }
        return false;
    }
    if (objet == staticText3_ && event->type() == QEvent::MouseButtonPress)
        StaticText3_MouseDown();
    return QDialog::eventFilter(objet, event);
}
