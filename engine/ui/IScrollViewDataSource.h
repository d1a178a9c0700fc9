#pragma once
// What a recycling list asks of the page that fills it. Cells are made through
// ScrollView::GetCellView(template), which hands back a recycled cell of that template
// when one is free; the data source fills it and returns it.
class ScrollView;
class GameObject;

class IScrollViewDataSource {
 public:
  virtual ~IScrollViewDataSource() = default;
  virtual int GetNumberOfCells(ScrollView& scrollView) = 0;
  // Length of the cell along the scrolling direction, in reference units.
  virtual float GetCellViewSize(ScrollView& scrollView, int dataIndex) = 0;
  // cellIndex equals dataIndex (the list does not loop).
  virtual GameObject* GetCellView(ScrollView& scrollView, int dataIndex, int cellIndex) = 0;
};
