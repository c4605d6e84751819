#pragma once

#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

/// What a carousel needs of its cells, whatever they show.
class ACarouselCell : public Component {
    REFLECTED(ACarouselCell);

public:
    /// The item that it shows; -1 while it is hidden.
    int Index() const { return _index; }
    /// Gives the cell its look at a place along the carousel: 0 and 1 are the ends, 0.5 the middle.
    virtual void UpdatePosition(float position) = 0;

private:
    friend class ACarouselView;

    int _index = -1;
};

/// A carousel's cell for items of one type.
template <class Item>
class CarouselCell : public ACarouselCell {
public:
    virtual void UpdateContent(const Item& item) = 0;
};

/// Hands a few cells to the items around a floating position. A subclass feeds it that position from a
/// CarouselScroller; each cell places itself.
class ACarouselView : public Component {
    REFLECTED(ACarouselView);

public:
    /// The authored one, else the view's own object.
    SceneObject& CellContainer() const;
    /// The cell that shows that item, or null.
    ACarouselCell* CellAt(int index) const;
    std::vector<ACarouselCell*> VisibleCells() const;

protected:
    /// Once, before the first cell is placed.
    virtual void OnInitialize() {}
    /// Places the cells so that item `position` is in the middle.
    void UpdatePosition(float position);
    /// Fills every visible cell again.
    void Refresh();

private:
    virtual int ItemCount() const = 0;
    virtual void Fill(ACarouselCell& cell) = 0;
    void Arrange(bool refill);
    ACarouselCell& SpareCell();

    Ref<ACarouselCell> _CellTemplate;
    Weak<SceneObject> _CellContainer;
    float _CellInterval = 0.25f;  ///< Between neighbours, as a share of the carousel's length.

    std::vector<Weak<ACarouselCell>> _cells;
    float _position = 0;
    bool _initialized = false;
};

/// A carousel of items of one type, whose cell template is a CarouselCell<Item>.
template <class Item>
class CarouselView : public ACarouselView {
public:
    const std::vector<Item>& Items() const { return _items; }

protected:
    void UpdateContents(std::vector<Item> items) {
        _items = std::move(items);
        Refresh();
    }

private:
    int ItemCount() const final { return static_cast<int>(_items.size()); }
    void Fill(ACarouselCell& cell) final {
        dynamic_cast<CarouselCell<Item>&>(cell).UpdateContent(_items[cell.Index()]);
    }

    std::vector<Item> _items;
};

}  // namespace Engine
