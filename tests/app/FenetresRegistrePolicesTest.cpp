// Every window of the registry shows its texts whole, and at the user's size, at the user's font: the
// platform's default, and the larger ones a desktop hands through its own platform theme (qt6ct, a KDE
// session's kdeglobals, GNOME's GTK settings, the X resource Xft.dpi), in English and in French. Each window
// is opened through the main window and left by its own button once its pages (tabs, toolbar pages, a
// wizard's steps) are checked. CTest starts each themed case with its theme in place
// (tests/app/CMakeLists.txt, tests/support/ThemeBureau.h); run otherwise, such a case fails.
#include "RegistreEssai.h"

#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "support/PolicesDessinees.h"
#include "support/ThemeBureau.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStackedWidget>
#include <algorithm>
#include <climits>
#include <iostream>
#include <tuple>

using namespace registre;

namespace {

// The desktop's way of handing its font (none: the platform's default), its size in points, the language.
using Police = std::tuple<const char*, int, const char*>;

themebureau::Theme themeDe(const Police& p) {
    return {QString::fromLatin1(std::get<0>(p)), std::get<1>(p)};
}

std::string nomDe(const Police& p) {
    const int points = std::get<1>(p);
    return (points ? std::string(std::get<0>(p)) + '_' + std::to_string(points) + "pt"
                   : std::string("defaut")) +
           '_' + std::get<2>(p);
}

// What a form's window shows of its size: its own, its scrolling body's (wherever it is scrolled), and with
// `controles` the place and the text size of each named control in its parent, but for those hidden in their
// parent (a tab bar's scroll buttons while its tabs fit); without, the text size of each named menu.
QStringList disposition(const QWidget& fenetre, bool controles) {
    const auto taille = [](const QSize& t) { return QStringLiteral("%1x%2").arg(t.width()).arg(t.height()); };
    const QString corps = QStringLiteral("CorpsDefilant");
    QStringList d{QStringLiteral("window %1").arg(taille(fenetre.size()))};
    if (const auto* c = fenetre.findChild<QWidget*>(corps))
        d << QStringLiteral("body %1").arg(taille(c->size()));
    if (!controles) {
        // Their menus' letters all the same.
        for (const QComboBox* m : fenetre.findChildren<QComboBox*>())
            if (!m->objectName().isEmpty())
                d << QStringLiteral("%1 at %2 points")
                         .arg(m->objectName())
                         .arg(EchelleFormulaires::Points(m->font()), 0, 'f', 1);
        return d;
    }
    for (const QWidget* c : fenetre.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_") || c->objectName() == corps ||
            c->isWindow() || c->isHidden())
            continue;
        const QRect g = c->geometry();
        d << QStringLiteral("%1 %2,%3 %4 at %5 points")
                 .arg(c->objectName())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(taille(g.size()))
                 .arg(EchelleFormulaires::Points(c->font()), 0, 'f', 1);
    }
    return d;
}

// What `a` shows that `b` does not, and the other way round.
QStringList ecarts(const QStringList& a, const QStringList& b) {
    QStringList e;
    for (const QString& x : a)
        if (!b.contains(x))
            e << QStringLiteral("now %1").arg(x);
    for (const QString& x : b)
        if (!a.contains(x))
            e << QStringLiteral("opened with %1").arg(x);
    return e;
}

// Waits until qt6ct's font of `points` has reached the application.
bool policeRecue(int points) {
    return QTest::qWaitFor([points] { return EchelleFormulaires::Points(QApplication::font()) == points; },
                           attente::Delai(0));
}

class FenetresAuxPolices : public RegistreEssai<::testing::TestWithParam<Police>> {
protected:
    QString Langue() const override { return QString::fromLatin1(std::get<2>(GetParam())); }

    void SetUp() override {
        const themebureau::Theme theme = themeDe(GetParam());
        ASSERT_EQ(themebureau::Courant(), theme)
            << "the theme is set before the program starts: run through CTest, which sets MRT_THEME_BUREAU="
            << theme.facon.toStdString() << ':' << theme.points;
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        policeAvant_ = QApplication::font();
        RegistreEssai::SetUp();
    }

    // The size the user's texts show at: the theme's, else the platform's.
    qreal points() const {
        const int p = std::get<1>(GetParam());
        return p ? p : policeAvant_.pointSizeF();
    }

    // The first windows of the program: those the theme's font meets as the program starts (a new style,
    // the platform theme's font handed again once the event loop runs).
    void auPremierDemarrage(QWidget& w) override { voirPolices(w); }

    // What of `w` is not drawn at the user's size, and the captions whose letters were shrunk to fit.
    void voirPolices(const QWidget& w) {
        const QLatin1String classe(w.metaObject()->className());
        for (const QString& faute : testsupport::PolicesHorsTaille(w, points()))
            polices_ << QStringLiteral("%1: %2").arg(classe, faute);
        for (const QString& ajustee : testsupport::PolicesAjustees(w))
            ajustees_ << QStringLiteral("%1: %2").arg(classe, ajustee);
    }

    // Opens `nom` and leaves it by `bouton` once `preparer` has run; its texts are checked on the way out.
    void passerUneFois(const QString& nom, const QString& bouton, std::function<void(QWidget&)> preparer,
                       std::function<void(DemandeFenetre&)> remplir = {}, const QStringList& lues = {}) {
        auto voir = [this, preparer](QWidget& w) {
            voirPolices(w);
            if (preparer)
                preparer(w);
        };
        const Issue issue = passer({ouvrir(nom, remplir), bouton, Sortie::Bouton, voir, lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << nom.toStdString() << ": nothing opened";
        EXPECT_TRUE(issue.partie) << nom.toStdString() << " (" << issue.classe.toStdString()
                                  << ") is still there";
        EXPECT_TRUE(issue.coupes.isEmpty()) << nom.toStdString() << " (" << issue.classe.toStdString()
                                            << "): cut: " << issue.coupes.join(u"; ").toStdString();
    }

    // What `cas` shows (its size, and but for avecControles its controls' places) once opened at qt6ct's
    // `points`.
    QStringList ouverteA(const FenetreDuProgramme& cas, int points) {
        const bool controles = avecControles(cas);
        QStringList ouverte;
        if (EchelleFormulaires::Points(QApplication::font()) != points &&
            (!themebureau::ReecrireQt6ct(points) || !policeRecue(points)))
            return {QStringLiteral("qt6ct's %1 points came not").arg(points)};
        passer({ouvrir(cas.nom, cas.remplir), cas.bouton, Sortie::Bouton,
                [&](QWidget& w) {
                    if (cas.preparer)
                        cas.preparer(w);
                    ouverte = disposition(w, controles);
                },
                cas.lues});
        return ouverte;
    }

    // The preferences, the backup window and the Internet search size some list columns and controls for the
    // font they open with: only their window's size and their menus' letters are compared.
    static bool avecControles(const FenetreDuProgramme& cas) {
        return cas.nom != Fenetres::kPreferences && cas.nom != Fenetres::kRechercheInternet &&
               cas.nom != Fenetres::kSauvegarde;
    }

    // Opens `cas` at the theme's size and hands it each of `suite` in turn, qt6ct's file rewritten as its own
    // window does: at each it takes `ouvertes`, what it opens with at that size, its texts at that size.
    void suivreLesPolices(const FenetreDuProgramme& cas, const QList<int>& suite,
                          const QList<QStringList>& ouvertes) {
        const bool controles = avecControles(cas);
        ASSERT_TRUE(themebureau::ReecrireQt6ct(int(points())) && policeRecue(int(points())));
        QStringList ecartes;
        const Issue issue = passer({ouvrir(cas.nom, cas.remplir), cas.bouton, Sortie::Bouton,
                                    [&](QWidget& w) {
                                        if (cas.preparer)
                                            cas.preparer(w);
                                        for (qsizetype i = 0; i < suite.size(); ++i)
                                            ecartes << suivre(w, suite.at(i), ouvertes.value(i), controles);
                                    },
                                    cas.lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << "nothing opened";
        EXPECT_TRUE(!controles || issue.coupes.isEmpty())
            << issue.classe.toStdString() << " at qt6ct's new " << suite.last()
            << " points: cut: " << issue.coupes.join(u"; ").toStdString();
        EXPECT_TRUE(ecartes.isEmpty())
            << issue.classe.toStdString() << ": " << ecartes.join(u"; ").toStdString();
    }

    // Hands `w` qt6ct's `points` and tells how it differs from `ouverte` once it has followed.
    QStringList suivre(QWidget& w, int points, const QStringList& ouverte, bool controles) {
        if (!themebureau::ReecrireQt6ct(points) || !policeRecue(points))
            return {QStringLiteral("qt6ct's %1 points came not").arg(points)};
        (void)QTest::qWaitFor([&] { return disposition(w, controles) == ouverte; }, attente::Delai(0));
        const QString classe = nomDeFenetre(w);
        for (const QString& faute : testsupport::PolicesHorsTaille(w, points))
            polices_ << QStringLiteral("%1 at qt6ct's new %2 points: %3").arg(classe).arg(points).arg(faute);
        QStringList e;
        for (const QString& x : ecarts(disposition(w, controles), ouverte))
            e << QStringLiteral("at %1 points: %2").arg(points).arg(x);
        return e;
    }

    QFont policeAvant_;
    QStringList polices_;
    QStringList ajustees_;
};

// Counts the times the application's font is set while it lives.
struct ChangementsDePolice : QObject {
    ChangementsDePolice() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == qApp && e->type() == QEvent::ApplicationFontChange)
            ++nombre;
        return false;
    }
    int nombre = 0;
};

// The steps of a wizard before its last, which the window's own check sees: what is cut on each.
QStringList coupesDesEtapes(QWidget& assistant) {
    QStringList coupes;
    auto* etapes = assistant.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
    if (!etapes)
        return {QStringLiteral("no steps")};
    while (etapes->currentIndex() < etapes->count() - 1) {
        const int etape = etapes->currentIndex();
        for (const QString& c : testsupport::TextesMalPlacesDansLesPages(assistant))
            coupes << QStringLiteral("step %1: %2").arg(etape + 1).arg(c);
        cliquer(assistant, QStringLiteral("PBSuivant"));
        if (etapes->currentIndex() == etape)
            return coupes << QStringLiteral("step %1 does not go on").arg(etape + 1);
    }
    return coupes;
}

} // namespace

TEST_P(FenetresAuxPolices, ChaqueFenetreMontreSesTextesEntiers) {
    site_.repondre = &repondreCommeLeSite;
    // The start checks the backup reminder's texts.
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    publierVers(site_.Adresse());
    // A font larger than the forms' design font makes the whole interface grow, its texts at the user's size;
    // so does Xft.dpi, through Qt's own scale.
    voirPolices(fenetre());
    // The list's font size, which the user chooses in the program, shows at that size whatever the scale; as
    // every size the desktop draws, it grows with Xft.dpi.
    const qreal taille = app_->Reglages().ValeurListe(QStringLiteral("taille")).toDouble();
    ASSERT_GT(taille, 0);
    const qreal dpi =
        themeDe(GetParam()).facon == u"xft" ? points() / EchelleFormulaires::kPointsConception : 1;
    EXPECT_NEAR(testsupport::PointsDessines(*fenetre().LBListe(), fenetre().LBListe()->font()), taille * dpi,
                0.5);
    const QStringList principale = testsupport::TextesMalPlaces(fenetre());
    EXPECT_TRUE(principale.isEmpty()) << "Window1: cut: " << principale.join(u"; ").toStdString();

    // What some windows open, checked from inside them.
    const QHash<QString, std::function<void(QWidget&)>> sousFenetres{
        {Fenetres::kJaquette,
         [this](QWidget& w) {
             cliquer(w, QStringLiteral("RBFormatPerso"));
             sousFenetre(w, QStringLiteral("PBModifierPerso"), QStringLiteral("PBAnnuler"), Sortie::Bouton,
                         [this](QWidget& perso) { voirPolices(perso); });
         }},
    };
    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        SCOPED_TRACE(f.nom.toStdString());
        const auto dedans = sousFenetres.value(f.nom);
        passerUneFois(
            f.nom, f.bouton,
            [&f, dedans](QWidget& w) {
                if (f.preparer)
                    f.preparer(w);
                if (dedans)
                    dedans(w);
            },
            f.remplir, f.lues);
    }

    // The publishing window and its wizard, step by step.
    QStringList etapes;
    passerUneFois(Fenetres::kPublier, QStringLiteral("PBAnnuler"), [this, &etapes](QWidget& w) {
        auto* publier = w.findChild<QPushButton*>(QStringLiteral("PBPublier"));
        MRT_ATTENDRE_VRAI(publier->isEnabled());
        sousFenetre(w, QStringLiteral("PBModifierReglages"), QStringLiteral("PBAnnuler"), Sortie::Bouton,
                    [this, &etapes](QWidget& assistant) {
                        voirPolices(assistant);
                        etapes = coupesDesEtapes(assistant);
                    });
    });
    EXPECT_TRUE(etapes.isEmpty()) << "WAssistantPublication: cut: " << etapes.join(u"; ").toStdString();
    // qt6ct hands its font again once its settings change (a new settings file), the program running: the
    // size the user gives it there is followed by every control of the main window.
    if (themeDe(GetParam()).facon == u"qt6ct") {
        const int nouvelle = points() == 16 ? 13 : 16;
        ChangementsDePolice changements;
        ASSERT_TRUE(themebureau::ReecrireQt6ct(nouvelle));
        EXPECT_TRUE(QTest::qWaitFor([&] { return changements.nombre > 0; }, attente::Delai(0)))
            << "qt6ct did not hand its font again";
        // What is drawn is read once it is all at that size, or when the wait's bound says it never will be.
        (void)QTest::qWaitFor(
            [this, nouvelle] { return testsupport::PolicesHorsTaille(fenetre(), nouvelle).isEmpty(); },
            attente::Delai(0));
        for (const QString& faute : testsupport::PolicesHorsTaille(fenetre(), nouvelle))
            polices_ << QStringLiteral("Window1 at qt6ct's new %1 points: %2").arg(nouvelle).arg(faute);
    }
    // A caption shrunk to hold its room shows smaller than the user's size: every one is told.
    ajustees_.removeDuplicates();
    RecordProperty("captions_shrunk", int(ajustees_.size()));
    if (!ajustees_.isEmpty())
        std::cout << "Captions shrunk to fit (" << ajustees_.size()
                  << "): " << ajustees_.join(u"; ").toStdString() << '\n';
    polices_.removeDuplicates();
    EXPECT_TRUE(polices_.isEmpty()) << "not drawn at " << points()
                                    << " points: " << polices_.join(u"; ").toStdString();
}

namespace {

// A surface that keeps the size, in points, of each text painted on it, and draws nothing.
class TextesPeints : public QPaintDevice {
public:
    explicit TextesPeints(const QSize& taille) : taille_(taille) {}
    QPaintEngine* paintEngine() const override { return &moteur_; }
    QList<qreal> points() const { return moteur_.points; }
    QStringList textes() const { return moteur_.textes; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return taille_.width();
        case PdmHeight:
            return taille_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Moteur : QPaintEngine {
        Moteur() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& texte) override {
            if (texte.text().trimmed().isEmpty())
                return;
            points << EchelleFormulaires::Points(texte.font());
            textes << texte.text();
        }
        Type type() const override { return User; }
        QList<qreal> points;
        QStringList textes;
    };
    QSize taille_;
    mutable Moteur moteur_;
};

// The texts a list paints in its rows: their sizes in points, and what they say.
std::pair<QList<qreal>, QStringList> textesPeints(QWidget& liste) {
    QWidget* vue =
        qobject_cast<QAbstractItemView*>(&liste) ? static_cast<QAbstractItemView&>(liste).viewport() : &liste;
    TextesPeints surface(vue->size());
    vue->render(&surface);
    return {surface.points(), surface.textes()};
}

QList<qreal> pointsPeints(QWidget& liste) {
    return textesPeints(liste).first;
}

// What a window shows at a size of its design: a control's letters (painted in its rows when `peints`),
// among the design's `points`.
struct TailleDessinee {
    const char* controle;
    QList<qreal> points;
    bool peints;
};

qreal px(qreal pixels) {
    return EchelleFormulaires::PointsDesPixels(pixels);
}

// What of `w` is not at its design's sizes times the factor now.
QStringList horsDessin(QWidget& w, const QList<TailleDessinee>& tailles) {
    const qreal facteur = EchelleFormulaires::Facteur();
    QStringList fautes;
    for (const TailleDessinee& t : tailles) {
        auto* c = w.findChild<QWidget*>(QLatin1String(t.controle));
        if (!c) {
            fautes << QStringLiteral("%1 missing").arg(QLatin1String(t.controle));
            continue;
        }
        QList<qreal> vus;
        if (t.peints)
            vus = pointsPeints(*c);
        else {
            // A caption the form shrank to hold its room is told by the size it had.
            const QVariant avant = c->property(kTailleAvantAjustement);
            vus << (avant.isValid() ? avant.toReal() : EchelleFormulaires::Points(c->font()));
        }
        if (vus.isEmpty())
            fautes << QStringLiteral("%1 paints no text").arg(QLatin1String(t.controle));
        for (const qreal vu : std::as_const(vus))
            if (std::none_of(t.points.cbegin(), t.points.cend(),
                             [&](qreal p) { return std::abs(p * facteur - vu) < 0.25; }))
                fautes << QStringLiteral("%1 at %2 points (design %3, factor %4)")
                              .arg(QLatin1String(t.controle))
                              .arg(vu)
                              .arg(t.points.first())
                              .arg(facteur);
    }
    fautes.removeDuplicates();
    return fautes;
}

class TextesAuxTaillesDuDessin : public FenetresAuxPolices {};

} // namespace

// The texts a window sets at a size of its design (a side list's rows, small captions and notes) show at that
// size times the forms' factor, at the desktop's font and again at another one qt6ct hands while it is open.
TEST_P(TextesAuxTaillesDuDessin, SuiventLeFacteurDesFormulaires) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    const bool qt6ct = themeDe(GetParam()).facon == u"qt6ct";
    const int autre = points() == 16 ? 13 : 16;
    // Checks `w` at the font it opened with, then at qt6ct's other font and back.
    const auto verifier = [&](QWidget& w, const QString& nom, const QList<TailleDessinee>& tailles) {
        for (const QString& f : horsDessin(w, tailles))
            polices_ << nom + QStringLiteral(": ") + f;
        if (!qt6ct)
            return;
        for (const int p : {autre, int(points())}) {
            ASSERT_TRUE(themebureau::ReecrireQt6ct(p));
            ASSERT_TRUE(policeRecue(p));
            (void)QTest::qWaitFor([&] { return horsDessin(w, tailles).isEmpty(); }, attente::Delai(0));
            for (const QString& f : horsDessin(w, tailles))
                polices_ << QStringLiteral("%1 at qt6ct's %2 points: %3").arg(nom).arg(p).arg(f);
        }
    };
    verifier(fenetre(), QStringLiteral("Window1"), {{"LBLibrarie", {14, 13, 12}, true}});
    // At those sizes, the side panel's fixed views show their names whole in the panel that grew with them.
    auto* sources = fenetre().findChild<QWidget*>(QStringLiteral("LBLibrarie"));
    ASSERT_TRUE(sources);
    const QStringList peints = textesPeints(*sources).second;
    for (const QString& vue :
         {lsCommuns::kTousMesFilms(), lsCommuns::kFilmsNonVus(), lsCommuns::kPretsEnCours(),
          lsPrincipal::kDerniersAjouts(), lsCommuns::kDerniereRecherche()})
        EXPECT_TRUE(peints.contains(vue))
            << vue.toStdString() << " cut in the side panel: " << peints.join(u", ").toStdString();
    const QHash<QString, QList<TailleDessinee>> fenetres{
        {Fenetres::kStatistiques, {{"LBSelectionStatistiques", {px(14), px(12)}, true}}},
        {Fenetres::kPreferences,
         {{"LBProfils", {px(11)}, false},
          {"LBListeReglages", {px(11)}, false},
          {"EFCheminBase", {12}, true}}},
        {Fenetres::kEditeurFilm, {{"TopTitle", {24}, true}, {"STTailleAffiche", {12}, false}}},
        {Fenetres::kAPropos, {{"PushButton1", {12}, false}}},
        {Fenetres::kSauvegarde, {{"STDernier", {11}, false}, {"STSauvegardeDate", {11}, false}}},
        {Fenetres::kJaquette, {{"STValeursPerso", {7}, false}, {"STAideApercu", {px(12)}, false}}},
    };
    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        if (!fenetres.contains(f.nom))
            continue;
        SCOPED_TRACE(f.nom.toStdString());
        const Issue issue = passer({ouvrir(f.nom, f.remplir), f.bouton, Sortie::Bouton,
                                    [&](QWidget& w) {
                                        if (f.preparer)
                                            f.preparer(w);
                                        verifier(w, nomDeFenetre(w), fenetres.value(f.nom));
                                    },
                                    f.lues});
        EXPECT_TRUE(issue.partie) << f.nom.toStdString();
    }
    EXPECT_TRUE(polices_.isEmpty()) << polices_.join(u"; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Polices, TextesAuxTaillesDuDessin,
                         ::testing::Combine(::testing::Values(""), ::testing::Values(0),
                                            ::testing::Values("en")),
                         [](const auto& info) { return nomDe(info.param); });
INSTANTIATE_TEST_SUITE_P(ThemesDessin, TextesAuxTaillesDuDessin,
                         ::testing::Combine(::testing::Values("qt6ct"), ::testing::Values(16),
                                            ::testing::Values("en")),
                         [](const auto& info) { return nomDe(info.param); });

// The registry's windows while qt6ct hands another font, the program running (its settings file rewritten as
// its own window does): each window open at 13 points takes, at 16 and then at 12, the size, the places and
// the text sizes it opens with at that font. A third of the registry a case, each font taking qt6ct a while.
class FenetresSuiventLaPolice : public FenetresAuxPolices {
protected:
    void balayer(int tiers) {
        site_.repondre = &repondreCommeLeSite;
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
        publierVers(site_.Adresse());
        const QList<FenetreDuProgramme>& fenetres = FenetresDuProgramme();
        for (qsizetype i = tiers; i < fenetres.size(); i += 3) {
            const FenetreDuProgramme& f = fenetres.at(i);
            SCOPED_TRACE(f.nom.toStdString());
            // The size qt6ct has now first: the last window left it at 12.
            const QStringList douze = ouverteA(f, 12);
            const QStringList seize = ouverteA(f, 16);
            suivreLesPolices(f, {16, 12}, {seize, douze});
        }
        polices_.removeDuplicates();
        EXPECT_TRUE(polices_.isEmpty()) << polices_.join(u"; ").toStdString();
    }
};

TEST_P(FenetresSuiventLaPolice, LePremierTiersDuRegistreSuitLaPoliceQueQt6ctDonne) {
    balayer(0);
}

TEST_P(FenetresSuiventLaPolice, LeDeuxiemeTiersDuRegistreSuitLaPoliceQueQt6ctDonne) {
    balayer(1);
}

TEST_P(FenetresSuiventLaPolice, LeDernierTiersDuRegistreSuitLaPoliceQueQt6ctDonne) {
    balayer(2);
}

INSTANTIATE_TEST_SUITE_P(ThemesSuivis, FenetresSuiventLaPolice,
                         ::testing::Combine(::testing::Values("qt6ct"), ::testing::Values(13),
                                            ::testing::Values("en", "fr")),
                         [](const auto& info) { return nomDe(info.param); });
INSTANTIATE_TEST_SUITE_P(Polices, FenetresAuxPolices,
                         ::testing::Combine(::testing::Values(""), ::testing::Values(0),
                                            ::testing::Values("en", "fr")),
                         [](const auto& info) { return nomDe(info.param); });
INSTANTIATE_TEST_SUITE_P(Themes, FenetresAuxPolices,
                         ::testing::Combine(::testing::Values("qt6ct", "kde", "gtk", "xft"),
                                            ::testing::Values(13, 16), ::testing::Values("en", "fr")),
                         [](const auto& info) { return nomDe(info.param); });
