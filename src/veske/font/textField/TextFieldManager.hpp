#pragma once

#include "platform/display/Texture.hpp"
#include "veske/font/textField/RTextField.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veske {

// The factory of run-time text fields and their shared texture table: per key one texture and
// the list of its users, one entry per drawing. A texture is disposed by the release that removes
// its key's last user. The manager knows its fields weakly; a field that is disposed leaves the
// list, so nothing is ever disposed twice.
//
// The renderer uploads every texture again from the pixels it keeps after a loss of the GPU
// context: fields draw nothing anew then and the user counts stay as they are.
class TextFieldManager : public std::enable_shared_from_this<TextFieldManager> {
public:
    TextFieldManager();
    ~TextFieldManager();
    TextFieldManager(const TextFieldManager&) = delete;
    TextFieldManager& operator=(const TextFieldManager&) = delete;

    RTextFieldPtr _createNewTextField(const std::string& fontName, int size,
                                      std::uint32_t fontColorTop = 0xFFFFFF, FilterListPtr filter = nullptr);
    void _removeTextField(const RTextField* tf);
    // Frees every texture of the table and disposes every field still alive, each once.
    void _dispose();

    void removeTexture(const std::string& name);
    void addTexture(const std::string& name, platform::TexturePtr texture);
    void addUsingTexture(const RTextField* field, const std::string& name);
    void removeUsingTexture(const RTextField* field, const std::string& name);
    bool isTextureBeingUsed(const std::string& name) const;
    platform::TexturePtr getTextureById(const std::string& name) const;

    const std::string& uuid() const { return _uuid; }
    std::size_t numTextures() const { return m_textures.size(); }
    std::size_t numUsers(const std::string& name) const;
    std::size_t numTextFields() const;

private:
    std::string _uuid;
    std::vector<std::string> m_allTextureNames;
    std::vector<std::weak_ptr<RTextField>> allRTextFields;
    std::map<std::string, platform::TexturePtr> m_textures;
    // Users by identity only: a user is never reached through this table.
    std::map<std::string, std::vector<const RTextField*>> m_allText;
};

} // namespace veske
