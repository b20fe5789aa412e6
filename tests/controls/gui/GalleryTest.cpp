// Renders every control in the light and dark appearances to PNG files in the build folder, for a
// person to look at; the files are never part of the sources.
#include "Rendering.h"

#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/imSplitter.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtLBTrace.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fixed rows for the library control. The three indices below point into this list by position: 5
// is "Last search", 6 is "SEARCHES" and 8 is "Film noir", so inserting or removing a row means
// changing them too.
struct Source : SourceListe {
    QStringList rows{"LIBRARY",     "All my movies", "Movies not seen", "Lent",     "Latest additions",
                     "Last search", "SEARCHES",      "Westerns",        "Film noir"};
    // QStringList::value gives an empty string for a row outside the list, so no range check is
    // needed here.
    QString TexteLigne(int row) const override { return rows.value(row); }
    int NombreLignes() const override { return int(rows.size()); }
    int LigneSelectionnee() const override { return 8; }
    int IndiceDerniereRecherche() const override { return 5; }
    int IndiceRecherche() const override { return 6; }
};

QImage poster() {
    QImage img(200, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, QColor(0x1B, 0x3A, 0x6B));
    g.setColorAt(1, QColor(0xE0, 0x8A, 0x2E));
    // A new QImage holds uninitialised pixels; this fill covers the whole picture, so it has to
    // come before the text.
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    QFont f("Arial");
    // A size in pixels, not points, keeps the title the same height whatever the screen's
    // resolution.
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    // The inset leaves a text area of 180 by 260, starting 10 from the left and 20 from the top;
    // the title wraps inside it.
    p.drawText(img.rect().adjusted(10, 20, -10, -20), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               "THE LONG NIGHT");
    return img;
}

// The light appearance keeps the application's palette as it is; the dark one starts from it and
// replaces the roles below, leaving the others alone. The menus need it as well as the window.
QPalette palette(bool dark) {
    QPalette pal = QApplication::palette();
    if (!dark)
        return pal;
    pal.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    pal.setColor(QPalette::WindowText, QColor(0xE5, 0xE5, 0xE5));
    pal.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    pal.setColor(QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A));
    pal.setColor(QPalette::Text, QColor(0xE5, 0xE5, 0xE5));
    pal.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    pal.setColor(QPalette::ButtonText, QColor(0xE5, 0xE5, 0xE5));
    pal.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xD6));
    // The calls above set a role for the active, inactive and disabled groups at once, so the grey
    // of disabled text must be set after them or it would be overwritten.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return pal;
}

// The gallery's window, every control placed on it.
struct Gallery {
    QWidget window;
    // A member and not a local of the constructor, because the library control receives its
    // address and its menu is built after the constructor has returned.
    Source source;

    // Each control is created with the window as parent, which places it there and makes the
    // window delete it. Positions are fixed in a 720 by 600 window, and the test reads pixels and
    // cuts out a region by these coordinates, so moving a control can mean changing the test.
    explicit Gallery(bool dark) {
        window.setPalette(palette(dark));
        window.setAutoFillBackground(true);
        window.resize(720, 600);

        auto* title = new mrtTopTitle(&window);
        title->setGeometry(0, 0, 720, 45);
        title->setTextColor(Qt::white);
        title->setCaption("Edit movie");

        // The main window's toolbar runs: six, one, one, four.
        const struct {
            // Buttons of one run are 31 apart but 32 wide, so neighbours share one column; a new
            // run starts 44 further on, leaving a gap of 12.
            int x;
            const char* icon;
            // True for the first and last button of a run, and for a button that forms a run
            // alone.
            bool rounded;
            // True when the dark appearance uses the same picture; otherwise the picture's name
            // takes the suffix "_DM".
            bool sameDark;
        } buttons[] = {{292, "M_Ajouter", true, true},   {323, "M_Supprimer", false, true},
                       {354, "M_Editer", false, false},  {385, "M_Internet", false, false},
                       {416, "M_Jaquette", false, true}, {447, "M_Imprimer", true, false},
                       {491, "M_Stats", true, false},    {535, "M_Emprunts", true, false},
                       {579, "M_Importer", true, false}, {610, "M_Exporter", false, false},
                       {641, "M_Mobile", false, false},  {672, "M_Publier", true, false}};
        for (const auto& b : buttons) {
            auto* button = new mrtButton(&window);
            // The shift brings the row to the window's left margin: 292 becomes 20, and the last
            // button, at 672, lands at 400 and ends at 432.
            button->setGeometry(b.x - 272, 55, 32, 21);
            button->setRounded(b.rounded);
            button->setLightModeIcon(mrtImages::Image(b.icon));
            button->setDarkModeIcon(mrtImages::Image(b.sameDark ? QString(b.icon) : QString(b.icon) + "_DM"));
        }
        auto* edition = new mrtButton(&window);
        edition->setGeometry(20, 90, 60, 67);
        edition->setCaption("Internet");
        edition->setLightModeIcon(mrtImages::Image("Edition_Internet"));
        // This name ends in "DM" without the underscore that the toolbar's dark pictures have.
        edition->setDarkModeIcon(mrtImages::Image("Edition_InternetDM"));
        auto* small = new mrtButton(&window);
        small->setGeometry(90, 90, 40, 21);
        small->setLightModeIcon(mrtImages::Image("M_Internet"));
        small->setDarkModeIcon(mrtImages::Image("M_Internet_DM"));

        auto* profile = new QPushButton("Default profile", &window);
        profile->setGeometry(140, 90, 130, 24);
        // setMenu does not take ownership, so the button is also made the menu's parent and
        // deletes it.
        profile->setMenu(new QMenu(profile));
        auto* zone = new PBSelectionZone(&window);
        zone->setGeometry(280, 90, 60, 24);
        zone->setText("2");
        auto* library = new PBRechercheLibrairie(&window, &source);
        library->setGeometry(350, 90, 160, 24);

        auto* field = new mrtTextField(&window);
        field->setGeometry(140, 125, 130, 24);
        field->setText("Casablanca");
        auto* masked = new mrtTextField(&window);
        masked->setGeometry(280, 125, 100, 24);
        masked->setEchoMode(QLineEdit::Password);
        masked->setText("secret");
        auto* disabled = new mrtTextField(&window);
        disabled->setGeometry(390, 125, 120, 24);
        disabled->setText("Disabled field");
        disabled->setEnabled(false);
        auto* combo = new mrtComboBox(&window);
        combo->setGeometry(20, 170, 150, 24);
        combo->addItems({"Drama", "Comedy", "Western"});
        auto* area = new mrtTextArea(&window);
        area->setGeometry(180, 165, 330, 70);
        area->setPlainText("Humphrey Bogart\nIngrid Bergman\nPaul Henreid");

        auto* view = new mrtPicture(&window);
        view->setGeometry(530, 55, 85, 104);
        view->BorderColor = QColor(0xAA, 0xAA, 0xAA);
        view->setHasBorder(true);
        // The poster is 2 by 3 and this view 85 by 104, so the two proportions differ and the
        // drawing shows how the view deals with that.
        view->SetBackdrop(poster(), true);
        auto* reflected = new mrtPicture(&window);
        reflected->setGeometry(625, 55, 85, 150);
        reflected->Reflection = true;
        reflected->ReflectionPercentage = 0.25f;
        reflected->StartingOpacity = 0.5f;
        reflected->setHasBorder(true);
        reflected->SetBackdrop(poster());
        // No picture is given to this view, so that its background and border are seen alone.
        auto* emptyView = new mrtPicture(&window);
        emptyView->setGeometry(530, 165, 85, 40);
        emptyView->BackGroundColor = QColor(0xEE, 0xEE, 0xEE);
        emptyView->setHasBackground(true);
        emptyView->setHasBorder(true);

        const char* covers[] = {"Jaquette_DVD_standard", "Jaquette_DVD_slim",  "Jaquette_CD_standard",
                                "Jaquette_CD_2_faces",   "Jaquette_CD_1_face", "Jaquette_CD_1_face_classeur",
                                "Jaquette_VHS"};
        // The count must match the array above. Tiles are 60 wide with 6 between them, the last
        // one running from 416 to 476.
        for (int i = 0; i < 7; ++i) {
            auto* tile = new mrtSelectPict(&window);
            tile->setGeometry(20 + i * 66, 250, 60, 60);
            // The tile takes a single picture, so the dark variant is chosen here, whereas the
            // buttons receive both.
            tile->setBackdrop(mrtImages::Image(dark ? QString(covers[i]) + "_DM" : QString(covers[i])));
            if (i == 0) {
                // A made-up mouse entry lets the first tile be drawn as if hovered, with no real
                // pointer. sendEvent delivers it before returning, so the event can live on the
                // stack.
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(tile, &enter);
            }
        }

        auto* message = new mrtRoundedMessage(&window);
        message->setGeometry(20, 320, 480, 49);
        message->setLightModeTextColor(QColor(0x07, 0x3F, 0x80));
        message->setDarkModeTextColor(QColor(0x0F, 0x7F, 0xFE));
        // A long path without a single space, to show how the message lays out text that offers no
        // ordinary word break.
        message->setText(
            "/home/someone/.local/share/Marovinta/Profiles/Default/Collection-with-a-long-name.sqlite");
        auto* error = new mrtRoundedMessage(&window);
        error->setGeometry(20, 375, 480, 49);
        error->setLightModeTextColor(QColor(0xCC, 0x00, 0x00));
        error->setDarkModeTextColor(QColor(0xFF, 0x66, 0x66));
        error->setText("Error connecting to the database: access denied for user 'films'@'localhost'");

        auto* trace = new mrtLBTrace(&window);
        trace->setGeometry(20, 430, 480, 120);
        trace->AddLine(1, "2026-12-16 21:00:00 : Export started");
        trace->AddLine(0, "Casablanca");
        trace->AddLine(0, "The Third Man");
        trace->AddLine(2, "Cannot read the poster of The Long Night");
        trace->AddLine(1, "2026-12-16 21:00:02 : Export finished");
        trace->AddLine(2, "Selected line");
        // Six lines were added, so index 5, counted from zero, is the last; adding another line
        // means revisiting this number.
        trace->setCurrentItem(trace->topLevelItem(5));

        auto* splitter = new imSplitter(&window);
        splitter->setGeometry(515, 250, 10, 300);
        splitter->HasBackColor = true;

        auto* status = new mrtStatusBar(&window);
        status->setGeometry(0, 575, 720, 25);
        status->setLeftMessage("Record updated");
        status->setCenterMessage("12 movie(s) in list - 345 movie(s) in database");
        status->setRightMessage("Local mode");

        // Shown last because children that exist by then appear with their parent, while one added
        // later would stay hidden until shown itself.
        window.show();
    }
};

// MRT_GALLERY_DIR must be a string literal supplied by the build. mkpath also succeeds when the
// folder exists; its result is not checked, so a failure surfaces when a picture is saved.
QString galleryFolder() {
    const QString dir = QStringLiteral(MRT_GALLERY_DIR);
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(Gallery, RendersEveryControlInBothAppearances) {
    for (bool dark : {false, true}) {
        // Declared before the gallery so that it exists while the controls are built and drawn,
        // and is destroyed after them at the end of each pass.
        ForcedAppearance appearance(dark);
        Gallery g(dark);
        // The checks below use window coordinates as image coordinates, which holds when one
        // interface pixel is one device pixel.
        const QImage img = g.window.grab().toImage();
        const QString suffix = dark ? "dark" : "light";
        // ASSERT leaves the test at once, so a failed save in the light pass also skips the dark
        // one; the EXPECT checks let the rest go on.
        ASSERT_TRUE(img.save(galleryFolder() + "/controls-" + suffix + ".png"));
        // The small pictures, three times larger, to judge the drawings.
        const QImage toolbar = img.copy(10, 50, 510, 110);
        // The default scaling does no smoothing: each pixel becomes a block of 3 by 3, and the 510
        // by 110 region a picture of 1530 by 330.
        EXPECT_TRUE(toolbar.scaled(toolbar.size() * 3).save(galleryFolder() + "/toolbar-" + suffix + ".png"));
        // A point in the title bar, whose colour is the same in both appearances.
        EXPECT_EQ(rgb(img, 5, 5), qRgb(0x33, 0x33, 0x33));
        // The top row of the status bar, which starts at 575; its colour depends on the
        // appearance.
        EXPECT_EQ(rgb(img, 300, 575), dark ? qRgb(0x55, 0x55, 0x55) : qRgb(0xA5, 0xA4, 0xA5));

        // The pop-up menus, drawn on their own.
        auto* library = g.window.findChild<PBRechercheLibrairie*>();
        QMenu libraryMenu;
        // This menu has no parent to inherit from, so the gallery's palette must be given to it
        // directly.
        libraryMenu.setPalette(palette(dark));
        library->ConstruireMenu(&libraryMenu);
        // The menu is never opened, so it is sized to its entries here before being drawn.
        libraryMenu.adjustSize();
        EXPECT_TRUE(libraryMenu.grab().toImage().save(galleryFolder() + "/library-menu-" + suffix + ".png"));
        auto* field = g.window.findChild<mrtTextField*>();
        // Selecting the text first means the edit menu is built for a field that has a selection.
        field->selectAll();
        QMenu editMenu;
        editMenu.setPalette(palette(dark));
        field->ConstructContextualMenu(&editMenu, 0, 0);
        editMenu.adjustSize();
        EXPECT_TRUE(editMenu.grab().toImage().save(galleryFolder() + "/edit-menu-" + suffix + ".png"));
    }
}
