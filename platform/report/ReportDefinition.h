#pragma once
// A report definition: what a report file of the program folder's Rpt folder
// holds (a small JSON text, described in README.md): title and subtitles,
// the formula fields with their stored formulas, the columns bound to the
// data's fields, groups, totals and subreports.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::report {

struct ColumnDefinition {
    QString field;      // the data's field (case ignored)
    QString heading;
    double width = 0;   // millimetres; 0 shares what the others leave
    QString align;      // "left", "right" or "center"
    QString format;     // a Format pattern ("#,###,##0.00", "dd/mm/yyyy"); "" the value's own text
};

struct GroupDefinition {
    QString field;
    QString header;     // a template; "" gives the field's value
    QString footer;     // a template before the group's totals; "" gives "Total " + the value
    bool totals = false;
};

struct TotalDefinition {
    QString field;
    QString function = "sum";   // sum, count, average, min, max
    QString format;             // "" takes the column's format
};

struct FormulaDefinition {
    QString name;       // "{@Datade}", compared exactly
    QString formula;    // the stored formula text
};

// A card: one record drawn as fields at given places and sizes inside a
// box, so many boxes to a page (flyers, shelf labels, price cards).
struct CardField {
    QString text;          // a template: {Field} and {@Formula} are replaced
    double x = 0, y = 0;   // millimetres from the card's top-left corner
    double width = 0, height = 0;
    double size = 0;       // points; 0 takes the report's font size
    bool bold = false;
    QString align;         // "left", "right" or "center"
    QString format;        // applied to every {Field} of the text
};

struct CardLayout {
    int across = 1;        // cards side by side
    int down = 1;          // rows of cards on a page
    double width = 0, height = 0;   // millimetres; 0 shares the page
    double left = 0, top = 0;       // the first card's corner on the page
    bool border = false;   // a thin frame around each card
    std::vector<CardField> fields;
};

struct ReportDefinition {
    QString name;                // the file name it was read from
    QString title;               // templates: {@Formula} and {Field} are replaced
    QStringList subtitles;
    int orientation = 1;         // 1 portrait, 2 landscape
    QString fontName = "Arial";
    double fontSize = 8;
    std::vector<FormulaDefinition> formulas;   // in the report's own order
    std::vector<ColumnDefinition> columns;
    std::vector<GroupDefinition> groups;
    bool keepOrder = false;      // groups sort the rows unless the order is kept
    std::vector<TotalDefinition> totals;
    QString totalLabel = "Total Geral";
    QString zebra;               // a formula field whose value "S" shades every other line
    QStringList summary;         // templates printed after the totals
    QString noData;              // printed when the data hold no row
    struct Subreport {
        QString name;            // the name OpenSubreport receives
        std::shared_ptr<ReportDefinition> definition;
    };
    std::vector<Subreport> subreports;
    // When set, the rows are drawn as cards instead of lines under headings
    // (no page header: the cards take the whole page).
    std::shared_ptr<CardLayout> cards;
};

// Reads a definition; subreports named by "file" are read from folder. A
// text that is not a definition raises error 321 with the reason.
ReportDefinition parseDefinition(const QByteArray &json, const QString &name, const QString &folder = QString());
// Reads the definition file at path (backslashes and letter case as the
// system writes paths). A missing file raises error 53.
ReportDefinition readDefinition(const QString &path);

} // namespace platform::report
