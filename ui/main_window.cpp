#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/accessibility.h"
#include "ui/band.h"
#include "ui/leader_line.h"
#include "ui/pick_list.h"
#include "ui/texts.h"
#include "ui/twips.h"

namespace {

using colorcode::BandChange;

QColor toQColor(colorcode::Colour c) { return QColor(c.r, c.g, c.b); }

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "Segoe UI" and "MS Sans Serif" are Windows fonts. Where they are missing, Qt
// takes the next family: Liberation Sans (fonts-liberation2, which Debian
// installs with its desktops) has the metrics of Arial, which is close to both
// in width, so the texts fill their boxes as they were designed to; DejaVu
// Sans is the fallback that every Debian system has.
//
// Only the families that are installed go into the list: for the first family
// of a font Qt asks fontconfig for fallbacks, a sort of every font on the
// system that costs about a millisecond, even when that family is missing and
// the next one is taken anyway.
QFont designFont(const QString& family, qreal points) {
    static const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& name : {family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(name, Qt::CaseInsensitive)) families.append(name);
    }
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setWeight(QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QLabel* makeLabel(const QString& name, const QString& text, const QRect& geometry,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A label's words as a screen reader should say them: without the colons
// that end it ("Tercer Valor::" has two).
QString spokenLabel(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

// Labels size themselves to their text in whatever font they end up with; the
// designed size only says where they were meant to end.
void fitToText(QLabel* label) { label->resize(label->sizeHint()); }

// The pictures at their own size and the window icon are also kept as plain
// binary PPM (P6, 8 bits), stored uncompressed, beside the PNG. Such a file
// needs no decoder: its pixels are used where the resource holds them. Not
// going through QImageReader at all also spares the start the look-up of the
// image plugins that the first image read that way costs.
QImage plainPicture(const QString& pngResource) {
    QString name = pngResource;
    name.replace(name.lastIndexOf(QLatin1Char('.')), 4, QStringLiteral(".ppm"));
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                    static_cast<qsizetype>(resource.size()));
    // "P6", the width and the height, "255", each ended by one newline; no comments.
    const QList<QByteArray> header = data.left(32).split('\n');
    if (header.size() < 4 || header[0] != "P6" || header[2] != "255") return {};
    const QList<QByteArray> size = header[1].split(' ');
    if (size.size() != 2) return {};
    const int width = size[0].toInt();
    const int height = size[1].toInt();
    const qsizetype offset = header[0].size() + header[1].size() + header[2].size() + 3;
    if (width <= 0 || height <= 0 || data.size() - offset != qsizetype{3} * width * height)
        return {};
    const QImage inPlace(reinterpret_cast<const uchar*>(data.constData() + offset), width, height,
                         3 * width, QImage::Format_RGB888);
    return inPlace.convertToFormat(QImage::Format_RGB32);
}

// Every picture also comes drawn at twice its size, as name@2x.png. On a
// high-DPI screen that one is used, at the same logical size, so the
// picture stays sharp instead of being blown up.
QPixmap loadArtwork(const QString& resource) {
    if (qApp->devicePixelRatio() > 1.0) {
        QString doubled = resource;
        doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap pm(doubled);
        if (!pm.isNull()) {
            pm.setDevicePixelRatio(2.0);
            return pm;
        }
    }
    const QImage plain = plainPicture(resource);
    return plain.isNull() ? QPixmap(resource) : QPixmap::fromImage(plain);
}

QLabel* makePicture(const QString& name, const QString& resource, const QRect& geometry,
                    QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(loadArtwork(resource));
    picture->setScaledContents(false);
    return picture;
}

QLineEdit* makeTextBox(const QString& name, const QRect& geometry, QColor text, bool readOnly,
                       QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(readOnly);
    box->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
    setColour(box, QPalette::Text, text);
    setColour(box, QPalette::Base, Qt::white);
    return box;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    installAccessibleRoles();
    setObjectName(QStringLiteral("franjas"));
    setWindowTitle(texts::kWindowTitle);
    // A fixed single border: close button only, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(loadArtwork(QStringLiteral(":/assets/icon-32.png"))));

    setColour(this, QPalette::Window, Qt::white);
    setAutoFillBackground(true);
    // The dialog font of the design, which every control takes unless it says
    // otherwise. At 8 points its labels end just left of the lists.
    //
    // It is the application's font as well. Every QLineEdit lays its text out
    // once in the application font before it takes its own, and every popup
    // window uses it; were it Qt's default, that would be one font more to
    // load at start for nothing.
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setFont(QApplication::font());

    // Efecto runs from the window's creation; its ticks arrive once the event
    // loop runs.
    efecto_ = new QTimer(this);
    efecto_->setObjectName(QStringLiteral("Efecto"));
    efecto_->setInterval(1);
    efecto_->setTimerType(Qt::PreciseTimer);
    connect(efecto_, &QTimer::timeout, this, &MainWindow::efectoTimer);
    efecto_->start();

    createControls();
    // Equal minimum and maximum sizes tell the window manager not to offer a resize.
    setFixedSize(twips::toPixels(kClientWidthTwips), twips::toPixels(kStripHeightTwips));
    formLoad();
    centreOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    // Creation order is stacking order: picture, bands, lines, labels, then the
    // controls above them all.
    image1_ = makePicture(QStringLiteral("Image1"), QStringLiteral(":/assets/resistor.png"),
                          twips::rect(960, 1080, 6510, 2160), this);

    const std::array<int, 4> bandLefts{3525, 3885, 4245, 4680};
    // The bands start as the fresh reading stands: black, black, black for
    // 0, 0 and ×1, and the gold of 5 %.
    const QColor black = toQColor(colorcode::colores().row(1).band);
    const QColor gold = toQColor(*colorcode::tolerancias().row(3).band);
    const std::array<QColor, 4> bandColours{black, black, black, gold};
    for (int i = 0; i < 4; ++i) {
        franjas_[i] = new Band(i, bandColours[i], this);
        franjas_[i]->setGeometry(twips::rect(bandLefts[i], 1320, 255, 1590));
    }

    struct LineSpec {
        int x1, y1, x2, y2;
    };
    const std::array<LineSpec, 8> lineSpecs{{{3600, 3120, 3600, 4080},
                                             {3960, 3120, 3960, 4560},
                                             {4320, 3120, 4320, 5040},
                                             {4800, 3120, 4800, 5520},
                                             {3600, 4080, 3000, 4080},
                                             {3960, 4560, 2880, 4560},
                                             {4320, 5040, 2760, 5040},
                                             {4800, 5520, 2880, 5520}}};
    for (std::size_t i = 0; i < lineSpecs.size(); ++i) {
        const LineSpec& s = lineSpecs[i];
        lines_[i] = new LeaderLine(QStringLiteral("Line%1").arg(i + 1),
                                   QLine(twips::toPixels(s.x1), twips::toPixels(s.y1),
                                         twips::toPixels(s.x2), twips::toPixels(s.y2)),
                                   this);
    }

    QLabel* label1 = makeLabel(QStringLiteral("Label1"), texts::kFirstLabel,
                               twips::rect(600, 4080, 885, 195), this);
    QLabel* label2 = makeLabel(QStringLiteral("Label2"), texts::kSecondLabel,
                               twips::rect(360, 4560, 1095, 195), this);
    QLabel* label3 = makeLabel(QStringLiteral("Label3"), texts::kThirdLabel,
                               twips::rect(480, 5040, 960, 195), this);
    QLabel* label4 = makeLabel(QStringLiteral("Label4"), texts::kToleranceLabel,
                               twips::rect(645, 5520, 795, 195), this);
    QLabel* label6 = makeLabel(QStringLiteral("Label6"), texts::kHeading,
                               twips::rect(1560, 240, 4530, 450), this);
    label6->setFont(designFont(QStringLiteral("Segoe UI"), 15.75));
    for (QLabel* label : {label1, label2, label3, label4, label6}) fitToText(label);

    cmbcolor1_ = new PickList(QStringLiteral("cmbcolor1"), this);
    cmbcolor2_ = new PickList(QStringLiteral("cmbcolor2"), this);
    cmbcolor3_ = new PickList(QStringLiteral("cmbcolor3"), this);
    cmbtolerancia_ = new PickList(QStringLiteral("cmbtolerancia"), this);
    lists_ = {cmbcolor1_, cmbcolor2_, cmbcolor3_, cmbtolerancia_};
    const std::array<QLabel*, 4> listLabels{label1, label2, label3, label4};
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i]->setGeometry(twips::rect(1680, 3960 + 480 * static_cast<int>(i), 1455, 315));
        listLabels[i]->setBuddy(lists_[i]);
        const QString spoken = spokenLabel(listLabels[i]->text());
        lists_[i]->setAccessibleName(spoken);
        // On Linux the list itself is named by its text; its edit field, which
        // has the focus, carries the label's words.
        lists_[i]->lineEdit()->setAccessibleName(spoken);
    }
    // The first and the last list have a white field; the middle two keep the
    // system's window background.
    for (PickList* list : {cmbcolor1_, cmbtolerancia_}) setColour(list, QPalette::Base, Qt::white);
    connect(cmbcolor1_, &PickList::picked, this, &MainWindow::cmbcolor1Click);
    connect(cmbcolor2_, &PickList::picked, this, &MainWindow::cmbcolor2Click);
    connect(cmbcolor3_, &PickList::picked, this, &MainWindow::cmbcolor3Click);
    connect(cmbtolerancia_, &PickList::picked, this, &MainWindow::cmbtoleranciaClick);

    cmdcalcular_ = new QPushButton(texts::kCalculate, this);
    cmdcalcular_->setObjectName(QStringLiteral("cmdcalcular"));
    cmdcalcular_->setGeometry(twips::rect(5400, 5760, 2175, 615));
    cmdcalcular_->setAutoDefault(false);
    setColour(cmdcalcular_, QPalette::Button, Qt::white);
    connect(cmdcalcular_, &QPushButton::clicked, this, &MainWindow::cmdcalcularClick);

    createResultsFrame();
    setTabOrder();

    image1_->setAccessibleName(texts::kResistorPicture);
    image1_->setAccessibleDescription(texts::kResistorPictureDescription);
}

void MainWindow::createResultsFrame() {
    tabla_ = new QGroupBox(texts::kResultsFrame, this);
    tabla_->setObjectName(QStringLiteral("tabla"));
    tabla_->setGeometry(twips::rect(5040, 3240, 2535, 2295));
    tabla_->setAutoFillBackground(true);
    setColour(tabla_, QPalette::Window, Qt::white);
    // A white frame with its caption set into the top edge, inside the
    // frame's own area; Fusion would shade the inside grey and put the
    // caption above the frame.
    tabla_->setStyleSheet(QStringLiteral(
        "QGroupBox#tabla { background: #FFFFFF; border: 1px solid #A0A0A0; margin-top: 6px; }"
        "QGroupBox#tabla::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; background: #FFFFFF; }"));
    // A style sheet stops the window's font from reaching the frame and what
    // lies in it; each is given it by hand (the boxes set their own).
    tabla_->setFont(font());

    const QColor navy = QColor::fromRgb(0x000080u);
    txtO_ =
        makeTextBox(QStringLiteral("txtO"), twips::rect(240, 360, 1215, 375), navy, true, tabla_);
    txtKO_ =
        makeTextBox(QStringLiteral("TxtKO"), twips::rect(240, 840, 1215, 375), navy, true, tabla_);
    txtMO_ =
        makeTextBox(QStringLiteral("TxtMO"), twips::rect(240, 1320, 1215, 375), navy, true, tabla_);
    // What is typed here is never read; the next calculation overwrites it.
    txtTol_ = makeTextBox(QStringLiteral("TxtTol"), twips::rect(1080, 1800, 975, 375),
                          QColor::fromRgb(0xC00000u), false, tabla_);

    makePicture(QStringLiteral("Image4"), QStringLiteral(":/assets/ohm.png"),
                twips::rect(1320, 240, 780, 660), tabla_)
        ->setAccessibleName(texts::kOhms);
    makePicture(QStringLiteral("Image2"), QStringLiteral(":/assets/kiloohm.png"),
                twips::rect(1320, 720, 900, 660), tabla_)
        ->setAccessibleName(texts::kKiloOhms);
    makePicture(QStringLiteral("Image3"), QStringLiteral(":/assets/megaohm.png"),
                twips::rect(1320, 1200, 1020, 660), tabla_)
        ->setAccessibleName(texts::kMegaOhms);
    QLabel* label5 = makeLabel(QStringLiteral("Label5"), texts::kToleranceLabel,
                               twips::rect(240, 1920, 795, 195), tabla_);
    label5->setBuddy(txtTol_);
    label5->setFont(font());
    fitToText(label5);

    txtO_->setAccessibleName(texts::kValueIn.arg(texts::kOhms));
    txtKO_->setAccessibleName(texts::kValueIn.arg(texts::kKiloOhms));
    txtMO_->setAccessibleName(texts::kValueIn.arg(texts::kMegaOhms));
    txtTol_->setAccessibleName(spokenLabel(texts::kToleranceLabel));

    tabla_->hide();
}

void MainWindow::setTabOrder() {
    const std::array<QWidget*, 9> order{cmbcolor1_,     cmbcolor2_,   cmbcolor3_,
                                        cmbtolerancia_, cmdcalcular_, txtKO_,
                                        txtMO_,         txtO_,        txtTol_};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    cmbcolor1_->setFocus();
}

void MainWindow::formLoad() {
    tituloAplicacion_ = texts::kApplicationTitle;
    lectura_.reset();

    const auto& colores = colorcode::colores();
    const auto& tolerancias = colorcode::tolerancias();
    for (std::size_t p = 1; p <= colores.count(); ++p) {
        const QString name = toQString(colores.name(p));
        cmbcolor1_->addItem(name);
        cmbcolor2_->addItem(name);
        cmbcolor3_->addItem(name);
    }
    for (std::size_t p = 1; p <= tolerancias.count(); ++p)
        cmbtolerancia_->addItem(toQString(tolerancias.name(p)));

    cmbcolor1_->setInitialText(texts::kInitialColour);
    cmbcolor2_->setInitialText(texts::kInitialColour);
    cmbcolor3_->setInitialText(texts::kInitialColour);
    cmbtolerancia_->setInitialText(texts::kInitialTolerance);

    // The bands as the fresh reading has them: black for 0, 0 and ×1, gold for 5 %.
    for (int i = 0; i < 3; ++i) describeBand(i, toQString(colores.name(1)));
    describeBand(3, toQString(tolerancias.name(3)));
}

void MainWindow::applyBandChange(const std::optional<BandChange>& change) {
    if (!change) return;  // a text that names nothing changes nothing
    Band* band = franjas_.at(static_cast<std::size_t>(change->band));
    switch (change->effect) {
        case BandChange::Effect::Recolour:
            band->setFill(toQColor(change->colour));
            break;
        case BandChange::Effect::ShowWithColour:
            band->show();
            band->setFill(toQColor(change->colour));
            break;
        case BandChange::Effect::Hide:
            band->hide();
            break;
    }
    describeBand(change->band, toQString(change->name));
    announce(*this, band->accessibleName());
}

void MainWindow::describeBand(int index, const QString& colourName) {
    // What a screen reader says of a band: its place, its colour and what the
    // colour stands for, read from the reading as it now is.
    QString meaning;
    switch (index) {
        case 0:
            meaning = texts::kBandFirst.arg(colourName).arg(lectura_.primero());
            break;
        case 1:
            meaning = texts::kBandSecond.arg(colourName).arg(lectura_.segundo());
            break;
        case 2:
            meaning = texts::kBandMultiplier.arg(
                colourName, toQString(colorcode::numberText(lectura_.multiplicador(), "")));
            break;
        default: {
            const QString tolerance = spokenTolerance(lectura_.tolerancia());
            meaning = franjas_[3]->isHidden() ? texts::kBandToleranceNone.arg(tolerance)
                                              : texts::kBandTolerance.arg(colourName, tolerance);
        }
    }
    franjas_.at(static_cast<std::size_t>(index))->setAccessibleName(meaning);
    // The bands never have the focus, so the list that feeds a band says
    // the same: a screen reader speaks it where the user is.
    lists_.at(static_cast<std::size_t>(index))->setAccessibleDescription(meaning);
}

void MainWindow::cmbcolor1Click() {
    applyBandChange(lectura_.chooseFirst(cmbcolor1_->currentText().toStdString()));
}

void MainWindow::cmbcolor2Click() {
    applyBandChange(lectura_.chooseSecond(cmbcolor2_->currentText().toStdString()));
}

void MainWindow::cmbcolor3Click() {
    applyBandChange(lectura_.chooseMultiplier(cmbcolor3_->currentText().toStdString()));
}

void MainWindow::cmbtoleranciaClick() {
    applyBandChange(lectura_.chooseTolerance(cmbtolerancia_->currentText().toStdString()));
}

void MainWindow::cmdcalcularClick() {
    // QLocale's system locale follows LC_ALL, LC_NUMERIC and LANG.
    const colorcode::Results r = lectura_.calculate(QLocale().decimalPoint().toStdString());
    txtO_->setText(toQString(r.ohms));
    txtKO_->setText(toQString(r.kiloOhms));
    txtMO_->setText(toQString(r.megaOhms));
    txtTol_->setText(toQString(r.tolerance));
    tabla_->show();
    announceResults(*tabla_, lectura_.tolerancia());
}

void MainWindow::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QRect outer = frameGeometry();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

bool MainWindow::frameKnown() {
    QWindow* w = windowHandle();
    if (!w || !w->isExposed()) {
        sinceExposed_.invalidate();
        return false;
    }
    if (!sinceExposed_.isValid()) {
        sinceExposed_.start();
        w->installEventFilter(this);
    }
    // On X11 the window manager tells the frame's extents after it has taken
    // the window on. A platform without decorations, or an X server without a
    // window manager, never reports any: after a short wait the frame is taken
    // to be none at all.
    if (!w->frameMargins().isNull()) return true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    return sinceExposed_.elapsed() > 500;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The platform reports the geometry it has really given the window with
    // spontaneous move and resize events on the QWindow.
    if (watched == windowHandle() && event->spontaneous() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (windowHandle()->geometry() == awaited_) awaited_ = QRect();
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::previousStepAnswered() const {
    // A window manager that changes nothing may also report nothing; after a
    // while the window is taken to be as it says it is.
    constexpr qint64 kPatienceMs = 100;
    return awaited_.isNull() || sinceRequest_.elapsed() > kPatienceMs;
}

void MainWindow::efectoTimer() {
    if (!frameKnown() || !previousStepAnswered()) return;
    if (!centred_) {
        // Now that the frame is known, the strip is centred for its real outer size.
        centred_ = true;
        centreOnScreen();
    }

    // Every step starts from what the window reports, so the rounding to whole
    // pixels is carried on: the height grows by 13 pixels (195 twips) and the
    // top rises by 7 (105 twips), which moves the centre by half a pixel a step.
    const QRect before = frameGeometry();
    const int frameExtra = before.height() - height();
    const double alto = twips::fromPixels(before.height()) + kGrowthTwips;
    setFixedHeight(twips::roundToPixels(alto) - frameExtra);

    const double arriba = twips::fromPixels(frameGeometry().y()) - kLiftTwips;
    move(frameGeometry().x(), twips::roundToPixels(arriba));

    awaited_ = windowHandle()->geometry();
    sinceRequest_.start();

    const QRect after = frameGeometry();
    if (twips::fromPixels(after.height()) >= kStopHeightTwips) efecto_->stop();
    emit animationStepped(before, after);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A second close request while the farewell box is open (a double click on
    // the close button, a second Alt+F4) belongs to the close already under way.
    if (despedida_) {
        event->ignore();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tituloAplicacion_, texts::kFarewell, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("despedida"));
    describeFarewell(box, texts::kFarewellSpoken);
    despedida_ = &box;
    box.exec();
    despedida_ = nullptr;
    // However the box was dismissed, the close goes ahead.
    event->accept();
}
