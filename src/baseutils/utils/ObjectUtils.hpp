#pragma once

#include "platform/value/Value.hpp"

#include <string>

namespace baseutils {

// Copying, counting and printing the members of plain objects. The members of an Object are its
// keys, those of an Array or Vector its elements (named by index); other values have none.
class ObjectUtils {
public:
    // Shallow copy of every member of src onto dest, in src's member order: nested containers are
    // shared, members of dest that src does not name stay. Nothing when either is null or undefined.
    static void mergeObjectProperties(const platform::Value& destObj, const platform::Value& srcObj);
    static int objectPropertyCount(const platform::Value& object);
    // "{a=1, b=x}"; "{}" for a value without members.
    static std::string printObjectPropsInLine(const platform::Value& object);
    // "Properties:\n" and one line per member; with deepScan, Arrays are listed element by element.
    static std::string printObjectProperties(const platform::Value& object, const std::string& offset = "",
                                             bool deepScan = true);

    // The ordinary string form of a value: numbers as the game's scripts write them (3, 1.5,
    // 1700000000000, 1e+21, NaN), true / false, a string unchanged, a list as its elements joined by
    // "," (null elements empty), null as "null", undefined as "undefined", an Object as
    // "[object Object]".
    static std::string valueText(const platform::Value& value);
    static std::string numberText(double n);
};

} // namespace baseutils
