// The layout of a printed PDF read back: the boxes of its words and the lines drawn on its pages,
// and the faults of a layout (texts that overlap, cross a drawn line or leave the printable area).
#pragma once

#include <QRectF>
#include <filesystem>
#include <string>
#include <vector>

struct PdfWordBox {
    std::string text;
    int page = 0;
    QRectF box;  // in points from the top-left corner of the page
};

struct PdfStroke {
    int page = 0;
    QPointF from;
    QPointF to;
};

// Every word with its box, as pdftotext lays the pages out.
std::vector<PdfWordBox> PdfWordBoxes(const std::filesystem::path& pdf);
// Every stroked line and outline of the pages, one straight piece at a time, as pdftocairo
// draws them (curves by their end points).
std::vector<PdfStroke> PdfStrokes(const std::filesystem::path& pdf, int pages);

// The printable area of a PDF printed at the resolution, in points on the paper (a scratch file
// is written into the folder to find it).
QRectF PrintableFrame(const std::filesystem::path& folder, int dpi);

// The faults of the printed layout, one text each: two words whose boxes overlap, two words of a
// line less than a blank apart, a word a drawn line runs through, a word outside the frame (in
// points on the page).
std::vector<std::string> LayoutFaults(const std::filesystem::path& pdf, const QRectF& frame);
