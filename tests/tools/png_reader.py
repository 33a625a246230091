"""Reads the PNG shots the program writes: 8-bit indexed ones, and the
true-colour ones of the page's canvas."""
import struct
import zlib


def chunks(data):
    """The header, palette and joined image data of a PNG file's bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette, header = 8, b"", [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i] << 16 | body[i + 1] << 8 | body[i + 2] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    return header, palette, idat


def read_png(path):
    try:
        header, palette, idat = chunks(open(path, "rb").read())
    except ValueError as e:
        raise ValueError(f"{path}: {e}") from None
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 3, 0):
        raise ValueError(f"{path}: not an 8-bit indexed PNG without interlace")
    return width, height, palette, unfilter(zlib.decompress(idat), width, height, 1)


def unfilter(raw, width, height, bpp):
    """The scanlines of an 8-bit PNG without interlace, filters undone."""
    rows, stride = [], width * bpp + 1
    previous = bytearray(stride - 1)
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(len(line)):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 255
        rows.append(bytes(line))
        previous = line
    return rows


def read_colours(data):
    """Any 8-bit PNG without interlace (indexed, RGB or RGBA, as bytes):
    width, height and the rows as lists of 0xRRGGBB colours."""
    header, palette, idat = chunks(data)
    width, height, depth, colour_type, _, _, interlace = header
    bpp = {3: 1, 2: 3, 6: 4}.get(colour_type)
    if depth != 8 or interlace != 0 or bpp is None:
        raise ValueError("not an 8-bit indexed, RGB or RGBA PNG without interlace")
    rows = unfilter(zlib.decompress(idat), width, height, bpp)
    if bpp == 1:
        return width, height, [[palette[i] for i in row] for row in rows]
    return width, height, [[row[i] << 16 | row[i + 1] << 8 | row[i + 2] for i in range(0, len(row), bpp)]
                           for row in rows]
