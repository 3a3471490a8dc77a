#include "core/static_layers.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <cstring>

#include "core/engine.hpp"

namespace fw {

namespace {

template <class T>
void append(std::vector<std::uint8_t>& key, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof value);
}

void append_transform(std::vector<std::uint8_t>& key, const sf::Transformable& t) {
    const float* m = t.getTransform().getMatrix();
    for (int i = 0; i < 16; ++i) append(key, m[i]);
}

// A sprite's or picture's drawing: where, how turned and scaled, its colour,
// its texture and the texels it shows.
bool append_node(std::vector<std::uint8_t>& key, const RenderNode& node) {
    if (const auto* s = std::get_if<std::unique_ptr<sf::Sprite>>(&node.object)) {
        append_transform(key, **s);
        append(key, (*s)->getColor().toInteger());
        append(key, (*s)->getTexture());
        const sf::IntRect r = (*s)->getTextureRect();
        for (int v : {r.left, r.top, r.width, r.height}) append(key, v);
        return true;
    }
    if (const auto* c = std::get_if<std::unique_ptr<ChunkedSprite>>(&node.object)) {
        append_transform(key, **c);
        append(key, (*c)->getColor().toInteger());
        append(key, (*c)->getTexture());
        return true;
    }
    return false;
}

using CopyImage = void (*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint,
                           GLint, GLint, GLsizei, GLsizei, GLsizei);

// The renderer's texture-to-texture copy (a plain copy of memory on a
// software renderer); null when it has none.
CopyImage copy_image() {
    static const CopyImage copy =
        sf::Context::isExtensionAvailable("GL_ARB_copy_image")
            ? reinterpret_cast<CopyImage>(sf::Context::getFunction("glCopyImageSubData"))
            : nullptr;
    return copy;
}

// Copies the pass's area texels between the pass texture and the kept copy,
// in the pass's own context so that it follows what was drawn there. The
// area sits on the pass's top-left texels, which are its last rows counted
// from the bottom.
void copy_area(bool into_pass, const WorldPassArea& area) {
    WorldPass& pass = engine().world_pass;
    if (!pass.texture.setActive(true)) return;
    const GLuint drawn = pass.texture.getTexture().getNativeHandle();
    const GLuint kept = pass.kept_layers.getNativeHandle();
    const GLint row = GLint(pass.capacity.y - area.size.y);
    copy_image()(into_pass ? kept : drawn, GL_TEXTURE_2D, 0, 0, row, 0, into_pass ? drawn : kept,
                 GL_TEXTURE_2D, 0, 0, row, 0, GLsizei(area.size.x), GLsizei(area.size.y), 1);
}

}  // namespace

void static_layers_key(const std::vector<RenderNode>& nodes, std::size_t last,
                       const WorldPassArea& area, float light, std::vector<std::uint8_t>& key) {
    key.clear();
    append(key, area.origin);
    append(key, area.size);
    append(key, engine().world_pass.capacity);
    append(key, light);
    for (std::size_t i = 0; i <= last && i < nodes.size(); ++i)
        if (!append_node(key, nodes[i])) {
            key.clear();
            return;
        }
}

bool restore_static_layers(const std::vector<std::uint8_t>& key, const WorldPassArea& area) {
    const WorldPass& pass = engine().world_pass;
    if (key.empty() || key != pass.kept_key || !copy_image()) return false;
    copy_area(true, area);
    return true;
}

void note_static_layers(const std::vector<std::uint8_t>& key, const WorldPassArea& area,
                        bool drawn) {
    WorldPass& pass = engine().world_pass;
    const bool stood_still = !key.empty() && key == pass.last_key;
    pass.last_key = key;
    if (!drawn || !stood_still || key == pass.kept_key || !copy_image()) return;
    if (pass.kept_layers.getSize() != pass.capacity &&
        !pass.kept_layers.create(pass.capacity.x, pass.capacity.y)) {
        pass.kept_key.clear();
        return;
    }
    copy_area(false, area);
    pass.kept_key = key;
}

void forget_static_layers() {
    WorldPass& pass = engine().world_pass;
    pass.kept_key.clear();
    pass.last_key.clear();
}

}  // namespace fw
