// makedemo work <folder>: draws the installed pictures and documents of the demo set into
//   <folder>/gfx, <folder>/Navigationsaufgabe and <folder>/Anlagen/Motorschirm.
// makedemo resources <folder>: draws the window pictures kept in resources/ (run by hand,
//   the results are committed because the forms embed them).
// Everything is drawn here so the program ships no picture it did not make itself.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Colours shared by several drawings. WarmRed marks the low, the warm front, the rotor, the
// heading notes and the village; DarkGreen marks the passed mark and both right-answer legends;
// Navy marks the headings and the circuit.
const QColor Navy(0, 0, 128);
const QColor DarkGreen(0, 128, 0);
const QColor WarmRed(200, 30, 30);

// Sizes are in pixels of the device being painted, not points. An image's text therefore keeps its
// size relative to the picture, and on a PDF page one unit is one printer dot. If the named family
// is not installed, Qt substitutes another, and the layout can shift.
QFont Font(int pixelSize, bool bold = false)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Reports a failed write on stderr with its path and returns false rather than stopping. Callers
// keep writing the remaining files and fail only at the end.
bool Save(const QImage& image, const QString& path, const char* format)
{
    // JPEG at a fixed quality; the lossless formats at their default compression.
    const int quality = qstrcmp(format, "JPEG") == 0 ? 90 : -1;
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Opaque 32-bit image filled with one colour. The fill is needed because a freshly constructed
// QImage holds undefined pixels.
QImage Canvas(int w, int h, const QColor& fill = Qt::white)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Title line at the top-left of a sheet in bold 15-pixel black. It leaves pen and font changed, so
// callers set their own before drawing more.
void Caption(QPainter& p, const QRect& r, const QString& text)
{
    p.setPen(Qt::black);
    p.setFont(Font(15, true));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
}

// A numbered pointer: a circle with the number, joined by a line to the spot it names.
void Pointer(QPainter& p, QPointF label, QPointF target, const QString& number)
{
    // The line goes first, so the white-filled circle drawn next covers its end and the line seems
    // to start at the circle's edge.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(label, target);
    p.setBrush(Qt::white);
    p.drawEllipse(label, 13, 13);
    p.setFont(Font(15, true));
    p.drawText(QRectF(label.x() - 13, label.y() - 13, 26, 26), Qt::AlignCenter, number);
    // Clears the brush so the caller's later shapes are not filled white.
    p.setBrush(Qt::NoBrush);
}

// Shaft plus a filled head at the tip. The two barb points lie 12 pixels back along the shaft,
// turned 0.45 radians to either side. Example: from (30,215) to (95,205) the angle is about −0.15,
// which puts the barbs near (85,212) and (84,202).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 3)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF a = to - QPointF(std::cos(angle - 0.45) * 12, std::sin(angle - 0.45) * 12);
    const QPointF b = to - QPointF(std::cos(angle + 0.45) * 12, std::sin(angle + 0.45) * 12);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, a, b}));
    p.setBrush(Qt::NoBrush);
}

// Surface chart: a low over the North Sea with its warm and cold front, a high in the south-east.
QImage WeatherChart()
{
    QImage image = Canvas(640, 480);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Caption(p, QRect(12, 8, 620, 24), "Anlage M1: Bodenwetterkarte (schematisch, Übungsbeispiel)");

    // coastline and a rough outline of the country, only for orientation
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    QPainterPath coast;
    coast.moveTo(40, 170);
    coast.cubicTo(120, 200, 180, 160, 250, 175);
    coast.cubicTo(300, 185, 330, 150, 380, 160);
    coast.cubicTo(430, 170, 470, 140, 520, 150);
    p.drawPath(coast);
    p.setFont(Font(13));
    p.setPen(QColor(110, 110, 110));
    p.drawText(60, 110, "Nordsee");
    p.drawText(400, 120, "Ostsee");

    // isobars around the low (tight) and the high (wide); the two sets never cross
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    // Each isobar is an ellipse 1.3 times as wide as high. The low gets radii 40, 80, 120 and 160;
    // the high gets 60 and 120, widened by 1.4.
    const QPointF low(150, 110);
    for (int r = 40; r <= 160; r += 40)
        p.drawEllipse(low, r * 1.3, r);
    const QPointF high(520, 390);
    for (int r = 60; r <= 120; r += 60)
        p.drawEllipse(high, r * 1.4, r);
    p.setFont(Font(11));
    // The labels sit on the innermost ring. 52 is the low's first horizontal radius (40 × 1.3) and
    // 84 the high's (60 × 1.4). The +4 lowers the baseline so the digits straddle the line.
    p.drawText(QPointF(150 + 52, 110 + 4), "995");
    p.drawText(QPointF(520 + 84, 390 + 4), "1030");

    p.setFont(Font(34, true));
    p.setPen(WarmRed);
    // The letters are shifted left and down by about half their size so they sit roughly on the
    // pressure centres.
    p.drawText(QPointF(low.x() - 12, low.y() + 12), "T");
    p.setPen(QColor(20, 60, 200));
    p.drawText(QPointF(high.x() - 14, high.y() + 12), "H");

    // warm front: red line with semicircles, running east-south-east from the low
    QPolygonF warm({QPointF(165, 125), QPointF(250, 190), QPointF(340, 240), QPointF(420, 260)});
    p.setPen(QPen(WarmRed, 3));
    p.drawPolyline(warm);
    p.setBrush(WarmRed);
    // One half-disc at the midpoint of each of the three segments. drawPie takes angles in
    // sixteenths of a degree, so 0 to 180 × 16 gives the upper half of an 18-pixel circle.
    for (int i = 0; i + 1 < warm.size(); ++i) {
        const QPointF mid = (warm[i] + warm[i + 1]) / 2;
        p.drawPie(QRectF(mid.x() - 9, mid.y() - 9, 18, 18), 0, 180 * 16);
    }
    // cold front: blue line with triangles, running south-west from the low
    QPolygonF cold({QPointF(160, 130), QPointF(170, 220), QPointF(140, 320), QPointF(90, 420)});
    p.setPen(QPen(QColor(20, 60, 200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(cold);
    p.setBrush(QColor(20, 60, 200));
    for (int i = 0; i + 1 < cold.size(); ++i) {
        const QPointF mid = (cold[i] + cold[i + 1]) / 2;
        // A triangle 20 pixels tall whose point reaches 14 pixels to the right, one per segment
        // midpoint.
        p.drawPolygon(QPolygonF({mid + QPointF(-4, -10), mid + QPointF(-4, 10), mid + QPointF(14, 0)}));
    }
    p.setBrush(Qt::NoBrush);

    // No names on the fronts or the warm sector: the questions ask for them.
    p.setPen(Qt::black);
    p.setFont(Font(12));
    p.drawText(QRect(12, 440, 620, 36), Qt::AlignLeft | Qt::TextWordWrap,
               "T: Tiefdruckgebiet   H: Hochdruckgebiet   Linien: Isobaren (hPa)");
    return image;
}

// A METAR and a TAF as the briefing shows them.
QImage MetarSheet()
{
    QImage image = Canvas(640, 300, QColor(250, 250, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Caption(p, QRect(12, 8, 620, 24), "Anlage M2: Flugwettermeldungen (Übungsbeispiel)");
    // A fixed-width face so the indented continuation lines below keep their groups in columns
    // under the first line.
    QFont mono("DejaVu Sans Mono");
    mono.setPixelSize(16);
    p.setFont(mono);
    p.setPen(Qt::black);
    p.drawText(QPointF(20, 80), "METAR EDDV 141250Z 24012KT 9999 SCT035 BKN080");
    p.drawText(QPointF(20, 104), "      19/11 Q1014 NOSIG=");
    p.drawText(QPointF(20, 160), "TAF EDDV 141100Z 1412/1512 24010KT 9999 SCT040");
    p.drawText(QPointF(20, 184), "    TEMPO 1415/1419 27018G30KT 4000 TSRA");
    p.drawText(QPointF(20, 208), "    BKN025CB=");
    p.setFont(Font(12));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(20, 240, 600, 50), Qt::TextWordWrap,
               "Frei erfundene Meldungen zum Üben der Entschlüsselung; sie beschreiben kein tatsächliches Wetter.");
    return image;
}

// Helicopter side view with numbered parts.
QImage HelicopterSketch()
{
    QImage image = Canvas(640, 400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Caption(p, QRect(12, 8, 620, 24), "Anlage 1: UL-Hubschrauber, Seitenansicht (schematisch)");
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(QColor(225, 235, 245));
    // A closed path, so it is filled with the pale blue brush; closeSubpath adds the flat bottom
    // back to (150,250).
    QPainterPath cabin;
    cabin.moveTo(150, 250);
    cabin.cubicTo(150, 170, 220, 150, 290, 150);
    cabin.lineTo(340, 150);
    cabin.cubicTo(380, 150, 390, 200, 390, 250);
    cabin.closeSubpath();
    p.drawPath(cabin);
    // tail boom and fin
    p.drawLine(390, 190, 560, 200);
    p.drawLine(390, 225, 560, 210);
    p.drawLine(560, 200, 575, 160);
    p.drawLine(560, 210, 575, 160);
    // tail rotor disc
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(575, 190), 28, 28);
    // mast and main rotor
    p.drawLine(300, 150, 300, 115);
    p.drawLine(80, 110, 520, 120);
    // skids
    p.drawLine(200, 250, 190, 290);
    p.drawLine(340, 250, 350, 290);
    p.drawLine(140, 290, 420, 290);
    // Each target lies on the part it names. 1 is on the main rotor line, 2 on the edge of the
    // tail rotor disc, 3 on the skid and 4 at the top of the mast.
    Pointer(p, QPointF(110, 70), QPointF(160, 111), "1");
    Pointer(p, QPointF(600, 300), QPointF(585, 214), "2");
    Pointer(p, QPointF(470, 340), QPointF(400, 290), "3");
    Pointer(p, QPointF(250, 60), QPointF(300, 118), "4");
    p.setFont(Font(12));
    p.setPen(Qt::black);
    p.drawText(QRect(12, 360, 620, 30), Qt::AlignLeft, "Die Ziffern bezeichnen Bauteile, nach denen in den Fragen gefragt wird.");
    return image;
}

// Cross-section of a paraglider wing cell with numbered parts.
QImage WingSketch()
{
    QImage image = Canvas(640, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Caption(p, QRect(12, 8, 620, 24), "Skizze 1: Profilschnitt einer Gleitschirmkappe (schematisch)");
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(QColor(255, 236, 200));
    QPainterPath upper;
    upper.moveTo(110, 190);
    upper.cubicTo(140, 100, 330, 90, 560, 175);
    upper.cubicTo(420, 185, 250, 215, 130, 215);
    upper.closeSubpath();
    p.drawPath(upper);
    // the cell opening at the leading edge, drawn as a gap
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(112, 195), QPointF(122, 212));
    // lines down to the pilot
    p.setPen(QPen(QColor(80, 80, 80), 1));
    // Four lines fan from the canopy's lower edge to one point at (320,330). Their start rises one
    // pixel per 20 in x: for x = 440 the integer division gives 270 / 20 = 13, so the line starts
    // at y 192.
    for (int x : {170, 260, 350, 440})
        p.drawLine(x, 205 - (x - 170) / 20, 320, 330);
    p.drawLine(550, 178, 320, 330);
    p.setPen(QPen(Qt::black, 2));
    Arrow(p, QPointF(30, 215), QPointF(95, 205), QColor(20, 60, 200));
    p.setFont(Font(12));
    p.setPen(QColor(20, 60, 200));
    p.drawText(QPointF(20, 240), "Anströmung");
    Pointer(p, QPointF(70, 130), QPointF(115, 202), "1");
    Pointer(p, QPointF(600, 130), QPointF(558, 176), "2");
    Pointer(p, QPointF(300, 60), QPointF(300, 118), "3");
    Pointer(p, QPointF(470, 300), QPointF(530, 191), "4");
    return image;
}

// Wind over a ridge with the lee rotor; numbered places.
QImage LeeRotorSketch()
{
    QImage image = Canvas(640, 400, QColor(235, 245, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Caption(p, QRect(12, 8, 620, 24), "Skizze 2: Wind über einem Höhenzug (schematisch)");
    // The outline is closed down along the bottom edge, so the green fill covers everything below
    // the ridge line.
    QPainterPath hill;
    hill.moveTo(0, 360);
    hill.cubicTo(180, 350, 250, 170, 320, 170);
    hill.cubicTo(390, 170, 420, 340, 640, 355);
    hill.lineTo(640, 400);
    hill.lineTo(0, 400);
    hill.closeSubpath();
    p.setPen(QPen(QColor(60, 100, 40), 2));
    p.setBrush(QColor(140, 190, 110));
    p.drawPath(hill);
    p.setBrush(Qt::NoBrush);
    // streamlines rising on the windward side and sinking beyond the crest
    for (int k = 0; k < 3; ++k) {
        QPainterPath s;
        // The three streamlines start at y 300, 255 and 210 and pass the crest at 140, 100 and 60,
        // so an upper line stays above the one below it at both places.
        const qreal y = 300 - k * 45;
        s.moveTo(10, y);
        s.cubicTo(180, y - 5, 240, 150 - k * 40, 320, 140 - k * 40);
        s.cubicTo(400, 130 - k * 40, 430, 230 - k * 20, 630, 200 - k * 30);
        p.setPen(QPen(QColor(20, 60, 200), 2));
        p.drawPath(s);
    }
    Arrow(p, QPointF(20, 90), QPointF(120, 90), QColor(20, 60, 200));
    p.setFont(Font(13, true));
    p.setPen(QColor(20, 60, 200));
    p.drawText(QPointF(20, 80), "Wind");
    // the rotor: a closed eddy behind the ridge
    p.setPen(QPen(WarmRed, 2.5));
    p.drawEllipse(QRectF(450, 215, 100, 70));
    Pointer(p, QPointF(150, 250), QPointF(200, 290), "1");
    Pointer(p, QPointF(320, 80), QPointF(320, 160), "2");
    Pointer(p, QPointF(600, 300), QPointF(550, 255), "3");
    return image;
}

// A 17 × 17 result mark on light grey: a green tick when passed, a red cross otherwise. MakeWork
// saves the two as 1.bmp and 0.bmp.
QImage Mark(bool passed)
{
    QImage image = Canvas(17, 17, QColor(240, 240, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (passed) {
        p.setPen(QPen(DarkGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 13), QPointF(14, 4)}));
    } else {
        p.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(13, 13));
        p.drawLine(QPointF(13, 4), QPointF(4, 13));
    }
    return image;
}

// A4 document, one lambda per page.
bool WritePdf(const QString& path, const QString& title, const std::vector<std::function<void(QPainter&, QRect)>>& pages)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Every coordinate and pixel font size on the pages is in dots of this resolution. The area
    // handed to each page is the writer's paintable width and height in those dots.
    pdf.setResolution(150);
    pdf.setTitle(title);
    pdf.setCreator("Riredudod");
    QPainter p;
    // begin fails when the file cannot be opened. The failure is reported the same way Save
    // reports one.
    if (!p.begin(&pdf)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", qPrintable(path));
        return false;
    }
    const QRect area(0, 0, pdf.width(), pdf.height());
    // The first page already exists once painting has begun, so newPage is called only between
    // pages; calling it before the first would leave that page blank.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        pages[i](p, area);
    }
    // end finishes writing the file, and its result becomes the return value.
    return p.end();
}

// Draws rows of cells; the first row is the heading.
int Table(QPainter& p, int x, int y, const std::vector<int>& widths, const std::vector<QStringList>& rows)
{
    // Every row is 40 units tall, and the returned y is just below the last row so callers can go
    // on from there. Example: a heading plus four rows started at y 250 returns 450.
    const int h = 40;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int cx = x;
        p.setFont(Font(20, r == 0));
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRect cell(cx, y, widths[c], h);
            if (r == 0)
                p.fillRect(cell, QColor(225, 230, 240));
            p.setPen(Qt::black);
            p.drawRect(cell);
            // A row with fewer entries than columns still gets all its cells framed; the extra
            // cells stay empty. Text is inset 8 units from each side of its cell.
            if (c < static_cast<std::size_t>(rows[r].size()))
                p.drawText(cell.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, rows[r][static_cast<int>(c)]);
            cx += widths[c];
        }
        y += h;
    }
    return y;
}

// Title and red note at fixed heights with 80-unit margins on both sides. The pages start their
// body at y 230, below both.
void Heading(QPainter& p, QRect area, const QString& title, const QString& note)
{
    p.setPen(Navy);
    p.setFont(Font(36, true));
    p.drawText(QRect(80, 70, area.width() - 160, 60), Qt::AlignLeft, title);
    p.setPen(WarmRed);
    p.setFont(Font(18));
    p.drawText(QRect(80, 135, area.width() - 160, 60), Qt::AlignLeft | Qt::TextWordWrap, note);
}

// Draws wrapped text starting at y, then moves y past it plus 16 units, so calls can be chained.
// The 1000-unit box height is only a ceiling; boundingRect measures the height the wrapped text
// actually uses.
void Paragraph(QPainter& p, QRect area, int& y, const QString& text, int size = 20, bool bold = false)
{
    p.setPen(Qt::black);
    p.setFont(Font(size, bold));
    const QRect box(80, y, area.width() - 160, 1000);
    const QRect used = p.boundingRect(box, Qt::TextWordWrap, text);
    p.drawText(box, Qt::TextWordWrap, text);
    y += used.height() + 16;
}

// A two-page PDF: the GAFOR table with its legend, then the route sheet. Both page lambdas capture
// the same disclaimer and show it as the heading note.
bool NavTaskDocument(const QString& path)
{
    const QString fiction = "Frei erfundenes Übungsbeispiel zur Navigationsaufgabe – keine amtliche Information, "
                            "nicht zur Flugvorbereitung verwenden.";
    auto gafor = [fiction](QPainter& p, QRect area) {
        Heading(p, area, "GAFOR-Bericht (Auszug)", fiction);
        int y = 230;
        Paragraph(p, area, y, "Gültig am Donnerstag von 09 bis 15 UTC, in drei Abschnitten zu je zwei Stunden.");
        // The column widths add up to 1060, the same as the legend table further down, so both
        // tables end at x 1140.
        y = Table(p, 80, y, {520, 180, 180, 180},
                  {{"Gebiet", "09–11 UTC", "11–13 UTC", "13–15 UTC"},
                   {"Weserbergland", "O", "C", "C"},
                   {"Ravensberger Land / Bielefeld", "D", "O", "C"},
                   {"Osnabrücker Land", "M", "O", "O"},
                   {"Mindener Land / Porta Westfalica", "D", "O", "C"}});
        y += 30;
        Paragraph(p, area, y, "Bedeutung der Kennbuchstaben", 22, true);
        Table(p, 80, y, {120, 940},
              {{"Zeichen", "Bedeutung für Sichtflüge"},
               {"C", "Charlie – klar (clear): gute Sichtflugbedingungen"},
               {"O", "Oscar – offen (open)"},
               {"D", "Delta – schwierig (difficult)"},
               {"M", "Mike – kritisch (marginal)"},
               {"X", "X-Ray – geschlossen (closed)"}});
    };
    auto route = [fiction](QPainter& p, QRect area) {
        Heading(p, area, "Streckenblatt", fiction);
        int y = 230;
        Paragraph(p, area, y,
                  "Rechtweisende Kurse (TC) und Entfernungen aus der Karte entnommen und gerundet. "
                  "Wind 230° / 12 kt, Reisefluggeschwindigkeit (TAS) 95 km/h, Variation 7° West, keine Deviation.");
        // These widths add up to 1110, so the route table reaches x 1190. The empty last column is
        // the one the text below asks the reader to fill in.
        y = Table(p, 80, y, {330, 330, 140, 180, 130},
                  {{"von", "nach", "TC", "Entfernung", "Zeit"},
                   {"EDVI Höxter-Holzminden", "EDVY Porta Westfalica", "322°", "58 km", ""},
                   {"EDVY Porta Westfalica", "EDXG Melle-Grönegau", "266°", "33 km", ""},
                   {"EDXG Melle-Grönegau", "EDLI Bielefeld", "157°", "29 km", ""},
                   {"EDLI Bielefeld", "EDVI Höxter-Holzminden", "106°", "60 km", ""},
                   {"Summe", "", "", "180 km", ""}});
        y += 30;
        Paragraph(p, area, y,
                  "Die Spalte Zeit ist beim Üben selbst auszufüllen: Luvwinkel und Grundgeschwindigkeit "
                  "aus dem Winddreieck, dann Flugzeit = Entfernung / Grundgeschwindigkeit.");
    };
    return WritePdf(path, "Anlagen zur Navigationsaufgabe", {gafor, route});
}

bool ParamotorAipDocument(const QString& path)
{
    auto page = [](QPainter& p, QRect area) {
        Heading(p, area, "Ausschnitt aus der AIP: Musterfeld",
                "Frei erfundener Flugplatz für die Navigationsaufgabe Motorschirm – keine amtliche Information.");
        int y = 230;
        // Two columns adding up to 1060, the same width as the tables in the navigation document.
        // The returned y feeds the paragraph and map below.
        y = Table(p, 80, y, {420, 640},
                  {{"Angabe", "Wert"},
                   {"Platzart", "Sonderlandeplatz, UL und Motorschirm"},
                   {"Flugplatzhöhe", "312 ft MSL"},
                   {"Piste", "08/26, Gras, 450 m x 30 m"},
                   {"Funk", "Musterfeld Info 123,455 MHz (deutsch)"},
                   {"Platzrunde", "nördlich der Piste, 600 ft GND"},
                   {"Betriebszeiten", "PPR, Anmeldung bis 1 Stunde vorher"},
                   {"Lärmschutz", "Ortschaft Musterdorf östlich des Platzes nicht überfliegen"},
                   {"Hindernis", "Windkraftanlage 2 km westlich, 650 ft MSL"}});
        y += 30;
        Paragraph(p, area, y,
                  "Die Angaben dienen nur den Übungsfragen des Fachs Navigationsaufgabe im Katalog Motorschirm.");
        y += 20;
        // Sketch of the field: runway 08/26, circuit to the north, village east, turbine west.
        const QRect map(80, y, area.width() - 160, 620);
        p.setPen(QPen(Qt::black, 2));
        p.fillRect(map, QColor(232, 242, 222));
        p.drawRect(map);
        // Every feature is placed relative to the map centre: the runway is a 320 × 28 strip
        // centred on it, and the dashed circuit is a 520-wide box lying above it.
        const QPoint c = map.center();
        p.fillRect(QRect(c.x() - 160, c.y() - 14, 320, 28), QColor(120, 170, 90));
        p.drawRect(QRect(c.x() - 160, c.y() - 14, 320, 28));
        p.setFont(Font(20, true));
        // Each runway number sits in a 60-wide box at its own end of the strip.
        p.drawText(QRect(c.x() - 160, c.y() - 14, 60, 28), Qt::AlignCenter, "08");
        p.drawText(QRect(c.x() + 100, c.y() - 14, 60, 28), Qt::AlignCenter, "26");
        p.setPen(QPen(Navy, 3, Qt::DashLine));
        p.drawRoundedRect(QRect(c.x() - 260, c.y() - 200, 520, 200), 40, 40);
        p.setFont(Font(18));
        p.setPen(Navy);
        p.drawText(QRect(c.x() - 260, c.y() - 240, 520, 30), Qt::AlignCenter, "Platzrunde 600 ft GND");
        p.setPen(QPen(WarmRed, 2));
        p.setBrush(QColor(240, 200, 200));
        p.drawEllipse(QPoint(map.right() - 130, c.y() + 20), 80, 60);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawText(QRect(map.right() - 220, c.y() + 90, 180, 30), Qt::AlignCenter, "Musterdorf");
        const QPoint turbine(map.left() + 110, c.y() + 40);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(turbine, turbine + QPoint(0, 70));
        // Three blades 120° apart, the first pointing straight up. y is negated because screen y
        // grows downward. For k = 0 the angle is 90°, giving (0, −40); for k = 1 it is 210°,
        // giving (−34, 20) after truncation.
        for (int k = 0; k < 3; ++k) {
            const qreal a = qDegreesToRadians(90.0 + k * 120.0);
            p.drawLine(turbine, turbine + QPoint(int(std::cos(a) * 40), int(-std::sin(a) * 40)));
        }
        p.setFont(Font(16));
        p.drawText(QRect(turbine.x() - 90, turbine.y() + 75, 180, 50), Qt::AlignCenter | Qt::TextWordWrap,
                   "Windkraftanlage 650 ft MSL");
        // A north arrow 80 units long pointing up inside the map's top-right corner, with its N
        // just below the tail.
        Arrow(p, QPoint(map.right() - 50, map.top() + 110), QPoint(map.right() - 50, map.top() + 30), Qt::black);
        p.setFont(Font(20, true));
        p.drawText(QRect(map.right() - 70, map.top() + 112, 40, 30), Qt::AlignCenter, "N");
    };
    return WritePdf(path, "Ausschnitt aus der AIP: Musterfeld", {page});
}

// Creates the four subfolders first and stops at the first one that fails. After that every file
// is attempted, and ok turns false if any write failed.
bool MakeWork(const QString& root)
{
    QDir dir(root);
    for (const char* sub : {"gfx", "Navigationsaufgabe", "Anlagen/Motorschirm", "data"}) {
        if (!dir.mkpath(sub)) {
            std::fprintf(stderr, "makedemo: cannot create %s/%s\n", qPrintable(root), sub);
            return false;
        }
    }
    const QString gfx = root + "/gfx/";
    bool ok = Save(WeatherChart(), gfx + "M1.jpg", "JPEG");
    // Putting the call to the left of && ok means a failure never skips the files that follow.
    ok = Save(MetarSheet(), gfx + "M2.jpg", "JPEG") && ok;
    ok = Save(HelicopterSketch(), gfx + "ULHU_A1.jpg", "JPEG") && ok;
    ok = Save(WingSketch(), gfx + "MOSH_A1.jpg", "JPEG") && ok;
    ok = Save(LeeRotorSketch(), gfx + "MOSH_V2.jpg", "JPEG") && ok;
    ok = Save(Mark(false), gfx + "0.bmp", "BMP") && ok;
    ok = Save(Mark(true), gfx + "1.bmp", "BMP") && ok;
    ok = NavTaskDocument(root + "/Navigationsaufgabe/NavaufgabeAnlagen.pdf") && ok;
    ok = ParamotorAipDocument(root + "/Anlagen/Motorschirm/AIP-Ausschnitt Musterfeld.pdf") && ok;
    return ok;
}

// A small aircraft in side view, used on the start and about pictures.
void Ultralight(QPainter& p, QPointF at, qreal scale, const QColor& colour)
{
    // save and restore keep this translation and scale from reaching the caller's later drawing.
    p.save();
    p.translate(at);
    // The shape is drawn in local units around the anchor. The body spans about −128 to 145 in x,
    // so at scale 1 it is roughly 273 pixels long.
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath body;
    body.moveTo(-120, 0);
    body.cubicTo(-100, -22, -40, -26, 10, -22);
    body.lineTo(110, -8);
    body.lineTo(130, -40);
    body.lineTo(145, -40);
    body.lineTo(140, 4);
    body.cubicTo(60, 8, -60, 14, -120, 0);
    p.drawPath(body);
    p.drawRoundedRect(QRectF(-70, -34, 150, 9), 4, 4);   // wing
    p.drawRect(QRectF(-128, -18, 6, 26));                 // propeller
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(-75, -20, 38, 14));              // canopy
    p.restore();
}

QImage Splash(int w, int h, const QString& title, const QStringList& lines)
{
    // There is no fill here because the gradient below paints the whole rectangle.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(25, 80, 160));
    sky.setColorAt(0.7, QColor(140, 190, 235));
    sky.setColorAt(1, QColor(230, 240, 250));
    p.fillRect(image.rect(), sky);
    // soft clouds
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // Cloud centres are fractions of the width and height, so the clouds move with the image size.
    for (const QPointF c : {QPointF(0.18, 0.7), QPointF(0.75, 0.62), QPointF(0.5, 0.85)}) {
        const QPointF o(c.x() * w, c.y() * h);
        p.drawEllipse(o, w * 0.09, h * 0.05);
        p.drawEllipse(o + QPointF(w * 0.06, -h * 0.025), w * 0.07, h * 0.05);
        p.drawEllipse(o + QPointF(-w * 0.06, h * 0.01), w * 0.06, h * 0.035);
    }
    // The plane scales with the width: 793 gives 1.3 and 758 gives about 1.24.
    Ultralight(p, QPointF(w * 0.66, h * 0.68), w / 793.0 * 1.3, QColor(245, 195, 40));
    p.setPen(Qt::white);
    // The font sizes follow the height: at 529 the title is 48 pixels and the lines are 20.
    p.setFont(Font(h / 11, true));
    p.drawText(QRect(w / 16, h / 12, w, h / 6), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(Font(h / 26));
    // The lines start below the title band and step down by h / 15. At height 529 that is 44 + 88
    // = 132, then 167, 202 and so on.
    int y = h / 12 + h / 6;
    for (const QString& line : lines) {
        p.drawText(QRect(w / 16, y, w - w / 8, h / 16), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += h / 15;
    }
    return image;
}

QImage ChartLegend()
{
    // The format has alpha, but the background is filled opaque white.
    QImage image(170, 44, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Font(11));
    const struct {
        QColor colour;
        const char* text;
    } rows[] = {{DarkGreen, "Richtige Antworten"}, {QColor(255, 0, 0), "Falsche Antworten"}};
    // Two rows at y 12 and 32. Each has a short coloured line with a dot at its middle and the
    // label to its right.
    int y = 12;
    for (const auto& r : rows) {
        p.setPen(QPen(r.colour, 2));
        p.drawLine(6, y, 36, y);
        p.setBrush(r.colour);
        p.drawEllipse(QPointF(21, y), 2, 2);
        p.setPen(Qt::black);
        p.drawText(QRect(44, y - 9, 126, 18), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(r.text));
        y += 20;
    }
    return image;
}

// Vertical legend: red square "Falsche Antworten" at the bottom, green "Richtige Antworten"
// above it, the text running from bottom to top.
QImage BarLegend()
{
    QImage image(22, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Translating to the bottom and then rotating −90° turns drawing x into distance up from the
    // bottom and drawing y into distance to the right. The red row at x 10 ends up near the bottom
    // and the green row at 160 ends up 140 pixels from the top.
    p.translate(0, 300);
    p.rotate(-90);
    p.setFont(Font(11));
    const struct {
        QColor colour;
        const char* text;
        int x;
    } rows[] = {{QColor(255, 0, 0), "Falsche Antworten", 10}, {DarkGreen, "Richtige Antworten", 160}};
    for (const auto& r : rows) {
        p.fillRect(QRect(r.x, 6, 10, 10), r.colour);
        p.setPen(Qt::black);
        p.drawText(QRect(r.x + 16, 0, 130, 22), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(r.text));
    }
    return image;
}

// A grey ring of radius 6.5 centred in a 17 × 17 image on a transparent background.
QImage NeutralMark()
{
    QImage image(17, 17, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    p.drawEllipse(QPointF(8.5, 8.5), 6.5, 6.5);
    return image;
}

bool MakeResources(const QString& root)
{
    // A relative folder is resolved against the current directory. Unlike in MakeWork, a failure
    // here returns without a message.
    if (!QDir().mkpath(root))
        return false;
    bool ok = Save(Splash(793, 529, "Riredudod Lernprogramm",
                          {"Theorie-Trainer für UL-Piloten", "Flugfunk · Technik · Navigation · Meteorologie · Luftrecht",
                           "Version 7.2.8"}),
                   root + "/start.jpg", "JPEG");
    ok = Save(Splash(758, 498, "Über Riredudod",
                     {"Lernprogramm für die theoretische UL-Prüfung", "Version 7.2.8",
                      "Mitgeliefert wird ein Demo-Fragenkatalog zum Ausprobieren.",
                      "Für die Prüfung gilt allein der amtliche Fragenkatalog."}),
              root + "/about.jpg", "JPEG")
        && ok;
    ok = Save(ChartLegend(), root + "/legend_chart.png", "PNG") && ok;
    ok = Save(BarLegend(), root + "/legend_bars.png", "PNG") && ok;
    ok = Save(NeutralMark(), root + "/mark_neutral.png", "PNG") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen only when no platform was chosen, so the caller can still pick one.
    // QGuiApplication is needed for fonts and painting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments include the program name, so three means a mode and a folder. Exit code 2 is a
    // usage error, 1 means some write failed, and 0 means all were written.
    if (args.size() != 3 || (args[1] != "work" && args[1] != "resources")) {
        std::fprintf(stderr, "usage: makedemo work|resources <folder>\n");
        return 2;
    }
    const bool ok = args[1] == "work" ? MakeWork(args[2]) : MakeResources(args[2]);
    return ok ? 0 : 1;
}
