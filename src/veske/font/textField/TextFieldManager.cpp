/*
 * Creates text fields and keeps the tables through which they share textures. Textures and their
 * users are recorded separately: removing a key's last user drops only the user entry, and the
 * texture stays listed until removeTexture or _dispose.
 */
#include "veske/font/textField/TextFieldManager.hpp"

#include "veske/font/AFontManager.hpp"
#include "veske/font/textField/RegExpHelper.hpp"

#include <algorithm>
#include <random>

namespace veske {

TextFieldManager::TextFieldManager() {
    std::random_device device;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::mt19937_64 engine(device());
    _uuid = RegExpHelper::numberText(unit(engine));
}

TextFieldManager::~TextFieldManager() = default;

RTextFieldPtr TextFieldManager::_createNewTextField(const std::string& fontName, int size,
                                                    std::uint32_t color, FilterListPtr filter) {
    // The manager must itself be held by a shared_ptr; otherwise weak_from_this gives the field an
    // empty reference.
    auto field =
        std::make_shared<RTextField>(fontName, size, color, weak_from_this(), _uuid, std::move(filter));
    field->_disposeBitmapDataWhenLoadedOnGpu = AFontManager::_DISPOSE_BITMAPDATA_WHEN_LOADED_ON_GPU;
    // Dropping dead entries here keeps the list from growing with fields that went away without
    // _removeTextField.
    std::erase_if(allRTextFields, [](const auto& w) { return w.expired(); });
    allRTextFields.push_back(field);
    return field;
}

void TextFieldManager::_removeTextField(const RTextField* tf) {
    std::erase_if(allRTextFields, [tf](const auto& w) {
        auto f = w.lock();
        return !f || f.get() == tf;
    });
}

void TextFieldManager::_dispose() {
    // The tables are moved out and emptied before anything is disposed. A call that comes back
    // from a field's dispose then finds no entry, and cannot change the list being walked.
    auto textures = std::move(m_textures);
    m_textures.clear();
    m_allTextureNames.clear();
    m_allText.clear();
    for (auto& [name, texture] : textures) {
        if (texture) {
            texture->dispose();
        }
    }
    auto fields = std::move(allRTextFields);
    allRTextFields.clear();
    for (auto& weak : fields) {
        if (auto f = weak.lock(); f && !f->disposed()) {
            f->dispose();
        }
    }
}

// Only drops the table's reference: the texture is not disposed here and the user list stays as it
// is.
void TextFieldManager::removeTexture(const std::string& name) {
    std::erase(m_allTextureNames, name);
    m_textures.erase(name);
}

void TextFieldManager::addTexture(const std::string& name, platform::TexturePtr texture) {
    // The first texture under a key stays, and the name list gets no duplicates.
    if (m_textures.count(name) != 0) {
        return;
    }
    m_allTextureNames.push_back(name);
    m_textures[name] = std::move(texture);
}

void TextFieldManager::addUsingTexture(const RTextField* field, const std::string& name) {
    // The same field may be entered more than once, so each add needs its own removeUsingTexture:
    // two adds and one removal leave numUsers at 1.
    m_allText[name].push_back(field);
}

void TextFieldManager::removeUsingTexture(const RTextField* field, const std::string& name) {
    auto it = m_allText.find(name);
    if (it == m_allText.end()) {
        return;
    }
    auto& users = it->second;
    if (auto u = std::find(users.begin(), users.end(), field); u != users.end()) {
        users.erase(u);
    }
    // isTextureBeingUsed tests only whether the key exists, so an empty list must not remain.
    if (users.empty()) {
        m_allText.erase(it);
    }
}

bool TextFieldManager::isTextureBeingUsed(const std::string& name) const {
    return m_allText.count(name) != 0;
}

platform::TexturePtr TextFieldManager::getTextureById(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

std::size_t TextFieldManager::numUsers(const std::string& name) const {
    auto it = m_allText.find(name);
    return it == m_allText.end() ? 0 : it->second.size();
}

std::size_t TextFieldManager::numTextFields() const {
    // Expired entries can linger until the next creation or removal, so the list's size would be
    // too high.
    return static_cast<std::size_t>(std::count_if(allRTextFields.begin(), allRTextFields.end(),
                                                  [](const auto& w) { return !w.expired(); }));
}

} // namespace veske
