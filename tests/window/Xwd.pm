# The window tests' screenshots: an xwd dump of a 24-bit display on standard input.
# read_xwd gives its width, its height and its rows, each a list of 0xRRGGBB values.
package Xwd;
use strict;
use warnings;
use Exporter qw(import);
our @EXPORT = qw(read_xwd screen_place screen_pixel_reader);

sub read_xwd {
  local $/;
  binmode STDIN;
  my $d = <STDIN>;
  my @h = unpack("N25", substr($d, 0, 100));
  my ($w, $ht, $order, $bpl) = @h[4, 5, 7, 12];
  my $off = $h[0] + $h[19] * 12;
  my $row = ($order == 0 ? "V" : "N") . $w;
  my @rows = map { [map { $_ & 0xFFFFFF } unpack($row, substr($d, $off + $_ * $bpl, 4 * $w))] } 0 .. $ht - 1;
  return ($w, $ht, \@rows);
}

# Where the EGA screen's pixel (x,y) is in a window of w x ht: the picture is the largest
# 4:3 rectangle in the window, centred, as the back-end places it, and the pixel is
# taken around the middle of its scaled place. Returns the window's (x, y).
sub screen_place {
  my ($w, $ht, $x, $y) = @_;
  my ($pw, $ph) = $w * 3 >= $ht * 4 ? (int(($ht * 4 + 1) / 3), $ht) : ($w, int(($w * 3 + 2) / 4));
  my ($px0, $py0) = (int(($w - $pw) / 2), int(($ht - $ph) / 2));
  return ($px0 + int(($x + 0.5) * $pw / 640), $py0 + int(($y + 0.5) * $ph / 350));
}

# A reader of the EGA screen's pixel (x,y) in a screenshot of the window.
sub screen_pixel_reader {
  my ($w, $ht, $rows) = @_;
  return sub {
    my ($wx, $wy) = screen_place($w, $ht, @_);
    return $rows->[$wy][$wx];
  };
}

1;
