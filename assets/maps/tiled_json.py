"""Writes maps in exactly the JSON form Tiled 1.8 saves (keys sorted, its
indentation, tile data as one CSV line), so a map opened and saved in Tiled
comes back byte for byte."""


def q(text):
    out = text.replace("\\", "\\\\").replace('"', '\\"')
    return '"' + out + '"'


def num(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def tile_layer_json(layer_id, name, rows, w, h):
    data = ", ".join(str(g) for row in rows for g in row)
    return ("        {\n"
            f'         "data":[{data}],\n'
            f'         "height":{h},\n'
            f'         "id":{layer_id},\n'
            f'         "name":{q(name)},\n'
            '         "opacity":1,\n'
            '         "type":"tilelayer",\n'
            '         "visible":true,\n'
            f'         "width":{w},\n'
            '         "x":0,\n'
            '         "y":0\n'
            "        }")


def object_json(object_id, o):
    lines = [f'                 "height":{num(o["height"])}',
             f'                 "id":{object_id}',
             f'                 "name":{q(o["name"])}']
    if o["point"]:
        lines.append('                 "point":true')
    lines += ['                 "rotation":0',
              f'                 "type":{q(o["type"])}',
              '                 "visible":true',
              f'                 "width":{num(o["width"])}',
              f'                 "x":{num(o["x"])}',
              f'                 "y":{num(o["y"])}']
    return "                {\n" + ",\n".join(lines) + "\n                }"


def object_layer_json(layer_id, name, object_texts):
    objects = "[\n" + ", \n".join(object_texts) + "]" if object_texts else "[]"
    return ("        {\n"
            '         "draworder":"topdown",\n'
            f'         "id":{layer_id},\n'
            f'         "name":{q(name)},\n'
            f'         "objects":{objects},\n'
            '         "opacity":1,\n'
            '         "type":"objectgroup",\n'
            '         "visible":true,\n'
            '         "x":0,\n'
            '         "y":0\n'
            "        }")


TILESET_JSON = ("        {\n"
                '         "columns":16,\n'
                '         "firstgid":1,\n'
                '         "image":"tileset.png",\n'
                '         "imageheight":64,\n'
                '         "imagewidth":256,\n'
                '         "margin":0,\n'
                '         "name":"ferrowend",\n'
                '         "spacing":0,\n'
                '         "tilecount":64,\n'
                '         "tileheight":16,\n'
                '         "tilewidth":16\n'
                "        }")


def map_json(level, layer_texts, next_layer, next_object):
    return ('{ "compressionlevel":-1,\n'
            f' "height":{level.h},\n'
            ' "infinite":false,\n'
            ' "layers":[\n' + ", \n".join(layer_texts) + "],\n"
            f' "nextlayerid":{next_layer},\n'
            f' "nextobjectid":{next_object},\n'
            ' "orientation":"orthogonal",\n'
            ' "renderorder":"right-down",\n'
            ' "tiledversion":"1.8.2",\n'
            ' "tileheight":16,\n'
            ' "tilesets":[\n' + TILESET_JSON + "],\n"
            ' "tilewidth":16,\n'
            ' "type":"map",\n'
            ' "version":"1.8",\n'
            f' "width":{level.w}\n'
            "}")
