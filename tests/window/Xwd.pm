# The window tests' screenshots: an xwd dump of a 24-bit display on standard input.
# read_xwd gives its width, its height and its rows, each a list of 0xRRGGBB values.
package Xwd;
use strict;
use warnings;
use Exporter qw(import);
our @EXPORT = qw(read_xwd);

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

1;
