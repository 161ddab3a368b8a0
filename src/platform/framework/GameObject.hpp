#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class ArtObject;
class State;

// Where an object's art sits relative to the object's position.
enum class Registration {
    Center,  // the art's bounds are centred on the position
    TopLeft, // the art's own origin is at the position
};

// An object of a state: a name, a position in level pixels (y down), a rotation in degrees, a draw
// layer (`group`: higher groups draw over lower ones; within a group, in the order of adding), an
// art registration, visibility, touchability, a parallax factor, a mirror flag and a kill flag.
// While `updateCallEnabled` is set, the state calls update() once per frame.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // `params` is the property bag applied at construction (see setParams).
    explicit GameObject(std::string name, const Value& params = Value());
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Applies the keys it knows: x, y, rotation, group, registration ("center" / "topLeft"),
    // parallax (both axes), parallaxX, parallaxY, inverted, visible, touchable, updateCallEnabled,
    // width, height, radius, and view (a handle to a display object). Other keys stay in params()
    // for subclasses.
    virtual void setParams(const Value& params);
    const Value& params() const { return _params; }

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    double x() const { return _x; }
    double y() const { return _y; }
    virtual void setX(double v) { _x = v; }
    virtual void setY(double v) { _y = v; }
    void setPosition(double px, double py) {
        setX(px);
        setY(py);
    }
    // Degrees, clockwise on screen.
    double rotation() const { return _rotation; }
    virtual void setRotation(double degrees) { _rotation = degrees; }

    int group() const { return _group; }
    void setGroup(int g);
    Registration registration() const { return _registration; }
    void setRegistration(Registration r);
    double parallaxX() const { return _parallaxX; }
    double parallaxY() const { return _parallaxY; }
    void setParallax(double px, double py) {
        _parallaxX = px;
        _parallaxY = py;
    }
    bool inverted() const { return _inverted; }
    void setInverted(bool v) { _inverted = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }

    double width() const { return _width; }
    double height() const { return _height; }
    double radius() const { return _radius; }
    void setWidth(double w) { _width = w; }
    void setHeight(double h) { _height = h; }
    void setRadius(double r) { _radius = r; }

    bool updateCallEnabled() const { return _updateCallEnabled; }
    void setUpdateCallEnabled(bool v) { _updateCallEnabled = v; }

    // Once set, the state removes and destroys the object at its next update (never from inside a
    // physics callback, so handlers can kill freely).
    bool kill() const { return _kill; }
    void setKill(bool v = true) {
        if (v && !_kill) {
            ++_killsMarked;
        }
        _kill = v;
    }
    // Counts every kill ever set, so a state can tell that none came since it last looked.
    static std::uint64_t killsMarked() { return _killsMarked; }

    // The display object the view shows for this object; changing it rebuilds the art.
    const DisplayObjectPtr& view() const { return _view; }
    void setView(DisplayObjectPtr v);
    // The art the state's view made for this object (nullptr before the view has it).
    ArtObject* art() const { return _art; }

    // True for art that is placed once when it is made and then left alone.
    virtual bool staticArt() const { return false; }

    virtual void update(double timeDelta);
    // Releases what the object holds; called once by the state when it removes the object.
    virtual void destroy();
    bool destroyed() const { return _destroyed; }

    virtual void handleArtReady(ArtObject& art);
    virtual void handleArtChanged(ArtObject& art);

protected:
    // The state has just taken the object (state() is set, the art is not made yet). Objects that
    // build something in the state, such as a physics body, do it here; an exception undoes the add.
    virtual void handleAddedToState() {}

public:

    // The state holding the object, or nullptr.
    State* state() const { return _state; }

    Signal<GameObject&> onViewChanged;
    Signal<GameObject&> onGroupChanged;

private:
    friend class State;
    friend class ArtObject;
    friend class View;

    std::string _name;
    Value _params;
    double _x = 0, _y = 0, _rotation = 0;
    int _group = 0;
    Registration _registration = Registration::Center;
    double _parallaxX = 1, _parallaxY = 1;
    bool _inverted = false;
    bool _visible = true;
    bool _touchable = true;
    double _width = 0, _height = 0, _radius = 0;
    bool _updateCallEnabled = false;
    bool _kill = false;
    bool _destroyed = false;
    static inline std::uint64_t _killsMarked = 0;
    DisplayObjectPtr _view;
    ArtObject* _art = nullptr;
    State* _state = nullptr;
};

using GameObjectPtr = std::shared_ptr<GameObject>;

} // namespace platform
