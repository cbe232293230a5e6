# Sourced by the scripts that write the documentation pictures.
#
# place_picture NEW DEST: moves the PNG NEW to DEST, unless DEST already holds
# the same pixels (ImageMagick counts no differing pixel): the committed file
# then keeps its bytes, which a better compressor than the tools' fast one
# made, and the work tree stays clean when nothing was drawn differently.
place_picture() {
  local new=$1 dest=$2
  if [ -f "$dest" ] && compare -metric AE "$new" "$dest" null: 2>/dev/null; then
    rm -f "$new"
  else
    mv -f "$new" "$dest"
  fi
}
