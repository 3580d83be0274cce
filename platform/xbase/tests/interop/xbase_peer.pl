#!/usr/bin/perl
# The Perl XBase module as an independent peer of the interop tests.
#
#   xbase_peer.pl index FILE [TAG]
#       Prints the key expression, the FOR expression, the tag header's unique
#       flag and key format (multiple indexes), and then every key with its
#       record number, one per line, tab-separated; values the module does not
#       read are empty.
#   xbase_peer.pl write DIR
#       Writes tables (dBASE III and dBASE IV memo forms) into DIR, each name.dbf
#       (the module names its files in lower case) with NAME.expected.json
#       beside it, in the form dbf_peer.py compares.
use strict;
use warnings;
use XBase;
use XBase::Index;

sub memo_text {
    my ($n, $seed) = @_;
    my $s = '';
    for my $i (0 .. $n - 1) {
        $s .= ($i % 61 == 60) ? "\n" : chr(33 + ($i * 7 + $seed * 13) % 90);
    }
    return $s;
}

sub json_string {
    my ($s) = @_;
    $s =~ s/\\/\\\\/g;
    $s =~ s/"/\\"/g;
    $s =~ s/\n/\\n/g;
    return "\"$s\"";
}

my $mode = shift @ARGV // '';
if ($mode eq 'index') {
    my ($file, $tag) = @ARGV;
    my $index = XBase::Index->new($file, type => 'char', (defined $tag ? (tag => $tag) : ()))
        or die XBase::Index->errstr;
    # A multiple index keeps the chosen tag's header values apart.
    my $tag_header = $index->{'active'} // {};
    print join("\t", $index->{'key_string'} // '', $index->{'for_string'} // '',
               $tag_header->{'unique'} // '', $tag_header->{'key_format'} // ''), "\n";
    $index->prepare_select;
    while (my ($key, $rec) = $index->fetch) {
        $key =~ s/[ \0]+$//;
        print "$key\t$rec\n";
    }
    exit 0;
}
if ($mode eq 'write') {
    my ($dir) = @ARGV;
    for my $spec (['PLDB3', 3], ['PLDB4', 4]) {
        my ($name, $version) = @$spec;
        my @names = ('NAME', 'QTY', 'PRICE', 'BORN', 'OK', 'NOTE');
        my @types = ('C', 'N', 'N', 'D', 'L', 'M');
        my @decs = (0, 0, 2, 0, 0, 0);
        my $table = XBase->create(
            name => "$dir/" . lc($name),
            field_names => \@names, field_types => \@types,
            field_lengths => [12, 6, 9, 8, 1, 10], field_decimals => \@decs,
            version => $version) or die XBase->errstr;
        my @records;
        my $i = 0;
        for my $n (0, 1, 100, 504, 505, 512, 1500) {
            my @values = ("perl $i", $i * 7 - 3, sprintf('%.2f', $i * 2.5),
                          sprintf('%04d%02d%02d', 1980 + $i, 1 + $i, 10 + $i),
                          ($i % 2 ? 0 : 1), memo_text($n, $i));
            $table->set_record($i, @values) or die $table->errstr;
            $values[4] = $values[4] ? 'T' : 'F';
            push @records, '[' . join(', ', map { json_string($_) } @values) . ']';
            ++$i;
        }
        $table->close;
        open(my $out, '>', "$dir/$name.expected.json") or die $!;
        my $fields = join(', ', map { '[' . json_string($names[$_]) . ', ' . json_string($types[$_]) . ", $decs[$_]]" } 0 .. $#names);
        print $out "{\"fields\": [$fields], \"records\": [" . join(', ', @records) . "]}\n";
        close $out;
    }
    exit 0;
}
die "usage: xbase_peer.pl index FILE [TAG] | write DIR\n";
