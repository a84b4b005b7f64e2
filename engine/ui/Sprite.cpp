/*
 * Pairs a sheet pointer with a sprite index and reads the size from the sheet at each call. Both
 * constructors turn a failed lookup into a null sheet and index -1.
 */
#include "ui/Sprite.h"

#include "ui/SpriteSheet.h"

namespace UI {

Sprite::Sprite(const SpriteSheet* sheet, std::string_view name) : m_sheet(sheet) {
    m_index = sheet ? sheet->FindSprite(name) : -1;
    // Dropping the sheet too makes a failed lookup compare equal to a default Sprite.
    if (m_index < 0) m_sheet = nullptr;
}

Sprite::Sprite(const SpriteSheet* sheet, int32 index) : m_sheet(sheet), m_index(index) {
    if (!sheet || index < 0 || index >= sheet->GetSpriteCount()) {
        m_sheet = nullptr;
        m_index = -1;
    }
}

bool Sprite::IsValid() const { return m_sheet && m_sheet->GetSpriteInfo(m_index); }

int32 Sprite::Width() const {
    const SpriteSheet::SpriteInfo* info = m_sheet ? m_sheet->GetSpriteInfo(m_index) : nullptr;
    return info ? info->width : 0;
}

int32 Sprite::Height() const {
    const SpriteSheet::SpriteInfo* info = m_sheet ? m_sheet->GetSpriteInfo(m_index) : nullptr;
    return info ? info->height : 0;
}

}  // namespace UI
