#pragma once
// The peak list page: a grid of the largest peaks of a spectrum, frequency,
// value and share of the chosen standard's limit per row, as many rows as the
// user asked for; under it the spectrum's exposure index with the standard named.

#include "mainwindow/charts/ViewPage.h"
#include "mainwindow/views/ExposureNote.h"

class QLabel;
class QTableWidget;

namespace ombrix {

class OrvVectorDataset;

class PeakListPage : public ViewPage {
public:
    PeakListPage();

    QWidget* Widget() override;
    void Fill(OrvDataList& list, OrvDataset& dataset) override;
    void ApplyViewSettings() override;

    // The grid's frame: its rows and the titles of the fixed row and column.
    void ApplyPeakListSettings();
    void ShowPeakList(OrvVectorDataset& spectrum);

    QTableWidget* Grid() const { return m_pStringGridPeakList; }
    QLabel* ExposureLabel() const { return m_pLabelExposure; }

private:
    QWidget* m_pPanel;
    QTableWidget* m_pStringGridPeakList;
    QLabel* m_pLabelExposure;
    ExposureNote m_Exposure;
};

} // namespace ombrix
