// Bitmap files the page tests make as they need them.

// A square 1-bit bottom-up bitmap of the given side: blue (palette index 0)
// in its top 12 rows, magenta (index 1) below them. The corner the page
// shows is in the file's last rows, and its first pixel, the transparent
// colour, is magenta.
export function blueTopBitmap(side) {
  const stride = Math.ceil(side / 32) * 4, at = 62;
  const big = Buffer.alloc(at + stride * side, 0xff);
  big.fill(0, 0, at);
  big.write("BM", 0, "latin1");
  big.writeUInt32LE(big.length, 2);
  big.writeUInt32LE(at, 10);
  big.writeUInt32LE(40, 14);
  big.writeInt32LE(side, 18);
  big.writeInt32LE(side, 22);
  big.writeUInt16LE(1, 26);
  big.writeUInt16LE(1, 28);
  big.writeUInt32LE(0x0000ff, 54);
  big.writeUInt32LE(0xff00ff, 58);
  big.fill(0, at + stride * (side - 12));
  return big;
}
