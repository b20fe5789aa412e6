// The cover window's redraws at the preview scale (2.4), for a DVD cover of a film with a poster and
// its texts:
// - 100 option changes through the window (each marks the settings and redraws the cover into the
//   picture made at the last geometry change), beside the same 100 drawings into one reused picture;
// - one full drawing of the cover, beside a bare fill of the same picture plus the same texts and
//   poster drawn with QPainter (the floor for the ratio).
#include "BenchMain.h"

#include "db/mrtDBRecord.h"
#include "jaquettes/DessinJaquette.h"
#include "jaquettes/gui/WJaquette.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The same count drives both loops of 100 and their item totals, so the two rates compare per
// redraw. It is even, so a box toggled this many times ends each iteration in the state it started
// in.
constexpr int kChangements = 100;

// Built on the first call and kept; later calls only copy the shared pointer, which keeps calls
// inside timed loops cheap. Every caller gets the same record, so a value changed through one
// pointer would change for all of them.
std::shared_ptr<mrtDBRecord> film() {
    static const std::shared_ptr<mrtDBRecord> f = [] {
        auto r = std::make_shared<mrtDBRecord>();
        QImage affiche(400, 600, QImage::Format_RGB32);
        affiche.fill(QColor(40, 80, 160));
        r->SetValue(QStringLiteral("Affiche"), affiche);
        r->SetValue(QStringLiteral("TitreVF"), QStringLiteral("Le Voyage Immobile"));
        r->SetValue(QStringLiteral("TitreVO"), QStringLiteral("The Still Journey"));
        r->SetValue(QStringLiteral("Genre"), QStringLiteral("Science-fiction/Drame"));
        r->SetValue(
            QStringLiteral("Synopsis"),
            QStringLiteral("Un astronome solitaire découvre qu'une étoile voisine se rapproche chaque nuit. "
                           "Tandis que la ville dort, il tente de convaincre ses anciens collègues, puis sa "
                           "fille, que le ciel change."));
        // Three names in one value, separated by carriage returns, where Pays and Langues use
        // commas.
        r->SetValue(QStringLiteral("Acteurs"), QStringLiteral("Anne Martin\rPaul Durand\rLéa Petit"));
        r->SetValue(QStringLiteral("Realisateurs"), QStringLiteral("Jean Moreau"));
        r->SetValue(QStringLiteral("Annee"), QStringLiteral("2019"));
        r->SetValue(QStringLiteral("Duree"), QStringLiteral("112"));
        r->SetValue(QStringLiteral("Pays"), QStringLiteral("France, Belgique"));
        r->SetValue(QStringLiteral("Langues"), QStringLiteral("Français, Anglais"));
        r->SetValue(QStringLiteral("SousTitres"), QStringLiteral("Français"));
        r->SetValue(QStringLiteral("Audio"), QStringLiteral("Dolby Digital 5.1"));
        return r;
    }();
    return f;
}

// The services must be filled before the window is made, since they are moved into it. Event_Open
// is called directly here and the window is not shown.
std::unique_ptr<WJaquette> fenetre() {
    WJaquette::Services s;
    s.selection = {1};
    // Ignores the requested ID and the failure argument and hands back the shared film, so no
    // database is needed.
    s.lireFilm = [](qint64, WJaquette::EchecLecture&) { return film(); };
    s.bip = [] {};
    auto w = std::make_unique<WJaquette>(std::move(s));
    // The unique_ptr owns the window. If Qt also deleted it on close, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Event_Open();
    return w;
}

void BM_ChangementsOptionsFenetre(benchmark::State& state) {
    auto w = fenetre();
    QCheckBox* genre = w->C<QCheckBox>(QStringLiteral("CBRectoGenre"));
    for (auto _ : state) {
        // toggle() flips the box on each call, so each pass raises a change; setting the same
        // value again would raise none.
        for (int i = 0; i < kChangements; ++i)
            genre->toggle();
        // constBits() reads the pixels without detaching the image, so no copy is added to the
        // timing.
        benchmark::DoNotOptimize(w->jaquette.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kChangements);
}

// Settings, geometry and scale come from an opened window, so the direct drawings work from the
// same values as the window's own. The window must outlive the loop, which reads its scale.
void BM_RedessinsImageReutilisee(benchmark::State& state) {
    auto w = fenetre();
    const CoverSettings reglages = w->Reglages();
    const GeometrieJaquette g = w->geometrie;
    QImage image(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
    CacheDessin cache;
    for (auto _ : state) {
        for (int i = 0; i < kChangements; ++i)
            DessineJaquette(image, g, reglages, *film(), w->Echelle, &cache);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kChangements);
}

void BM_DessinCompletDVD(benchmark::State& state) {
    CoverSettings r;
    r.titre = QStringLiteral("Le Voyage Immobile");
    r.titreVO = QStringLiteral("The Still Journey");
    const double echelle = 2.4;
    // The geometry and the drawing get the same scale; changing one alone would lay out the cover
    // for another size than the one drawn.
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), echelle);
    QImage image(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
    // The cache lives across the iterations of one run, so whatever a drawing leaves in it is
    // there for the next.
    CacheDessin cache;
    for (auto _ : state) {
        DessineJaquette(image, g, r, *film(), echelle, &cache);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The same picture filled, the same texts and the poster drawn with QPainter, nothing measured or fitted.
void BM_PlancherQPainter(benchmark::State& state) {
    const double echelle = 2.4;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), echelle);
    QImage image(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
    // Scaled once, outside the timing. The 400 x 600 poster must fit 447 x 629 with its
    // proportions kept, so height decides: 400 * 629 / 600 gives 419 x 629.
    QImage affiche = film()
                         ->GetValue(QStringLiteral("Affiche"))
                         .value<QImage>()
                         .scaled(447, 629, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const mrtDBRecord& f = *film();
    auto t = [&f](const char* c) { return f.GetValue(QString::fromLatin1(c)).toString(); };
    QFont grand(QStringLiteral("Arial"));
    grand.setPixelSize(40);
    QFont petit(QStringLiteral("Arial"));
    petit.setPixelSize(20);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        // A new QImage has uninitialised pixels and later iterations find the previous drawing, so
        // the fill comes first.
        p.fillRect(image.rect(), Qt::white);
        p.setFont(grand);
        p.drawText(QPointF(100, 62), t("TitreVF"));
        p.drawText(QPointF(120, 110), t("TitreVO"));
        p.drawText(QPointF(800, 62), t("TitreVF"));
        p.drawText(QPointF(820, 110), t("TitreVO"));
        // Text turned 90 degrees reads downwards: the point (-150, 0) lands at (660, 300) in the
        // picture. Without the restore, everything after it would be turned and shifted too.
        p.save();
        p.translate(660, 450);
        p.rotate(90);
        p.drawText(QPointF(-150, 0), t("TitreVF"));
        p.restore();
        p.setFont(petit);
        p.drawText(QRectF(41, 150, 557, 400), Qt::TextWordWrap, t("Synopsis"));
        p.drawText(QRectF(41, 260, 557, 100), Qt::TextWordWrap, t("Acteurs"));
        p.drawText(QRectF(41, 300, 557, 100), Qt::TextWordWrap, t("Realisateurs"));
        p.drawText(QPointF(850, 850), t("Genre"));
        for (const char* c : {"Annee", "Duree", "Pays", "Langues", "SousTitres", "Audio"})
            p.drawText(QPointF(100, 780), t(c));
        p.drawImage(QPointF(800, 140), affiche);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Times are per iteration: 100 redraws for the first two benchmarks, a single drawing for the last
// two.
BENCHMARK(BM_ChangementsOptionsFenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedessinsImageReutilisee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessinCompletDVD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlancherQPainter)->Unit(benchmark::kMillisecond);

} // namespace

// The window is a widget, so a full QApplication is needed here.
int main(int argc, char** argv) {
    return ExecuterBenchmarks<QApplication>(argc, argv);
}
