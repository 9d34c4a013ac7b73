import { For } from 'solid-js';
import CircleCheck from 'lucide-solid/icons/circle-check';
import Cpu from 'lucide-solid/icons/cpu';
import Download from 'lucide-solid/icons/download';
import HardDrive from 'lucide-solid/icons/hard-drive';
import MemoryStick from 'lucide-solid/icons/memory-stick';
import Monitor from 'lucide-solid/icons/monitor';
import { useT } from '../../i18n';

/** What the full client is, what it needs and how the game bar installs it. */
export function DownloadInfoPage() {
  const t = useT();

  const requisitos = [
    { icon: Cpu, labelKey: 'dd.processo', value: () => 'Intel Core i3 / AMD equivalente' },
    { icon: MemoryStick, labelKey: 'dd.memoria', value: () => t()('dd.ram') },
    { icon: Monitor, labelKey: 'dd.placaVideo', value: () => 'NVIDIA GeForce 8800 / Radeon HD 4850' },
    { icon: HardDrive, labelKey: 'dd.armazenamento', value: () => t()('dd.espaco') },
  ];
  const passos = ['dd.passo1', 'dd.passo2', 'dd.passo3', 'dd.passo4'];

  return (
    <div class="mx-auto flex max-w-5xl flex-col gap-8" data-testid="download-page">
      <header>
        <p class="font-serif text-sm uppercase tracking-[0.3em] text-gold">{t()('download.subtitulo')}</p>
        <h1 class="mt-1 font-serif text-4xl font-black text-foreground">{t()('download.titulo')}</h1>
        <p class="mt-3 max-w-2xl text-sm leading-relaxed text-foreground/80">{t()('download.descricao')}</p>
      </header>

      <section class="rounded-xl border-2 border-gold/50 bg-card/70 p-6 backdrop-blur" data-testid="client-card">
        <div class="flex flex-wrap items-start gap-4">
          <span class="flex h-12 w-12 shrink-0 items-center justify-center rounded-lg bg-gold/15 text-gold">
            <Download class="h-6 w-6" />
          </span>
          <div class="min-w-0 flex-1">
            <div class="flex flex-wrap items-center gap-3">
              <h2 class="font-serif text-2xl font-bold text-foreground">{t()('dd.clienteCompleto')}</h2>
              <span class="rounded-full border border-gold/40 bg-gold/15 px-2.5 py-0.5 text-[11px] font-semibold uppercase tracking-wider text-gold">
                {t()('dd.recomendado')}
              </span>
            </div>
            <p class="mt-0.5 text-sm text-muted-foreground">5.4.8 (build 18414)</p>
            <p class="mt-3 text-sm leading-relaxed text-foreground/85">{t()('dd.descCliente')}</p>
            <p class="mt-3 text-sm text-foreground">
              <span class="text-muted-foreground">{t()('dd.tamanho')}</span> <strong class="font-semibold">22,4 GB</strong>
            </p>
            <p class="mt-4 rounded-md border border-border/60 bg-secondary/60 px-3 py-2 text-xs leading-relaxed text-muted-foreground">
              {t()('dd.notaInstalar')}
            </p>
          </div>
        </div>
      </section>

      <div class="grid gap-6 lg:grid-cols-2">
        <section class="rounded-xl border border-border/60 bg-card/60 p-6 backdrop-blur">
          <h2 class="font-serif text-xl font-bold text-foreground">{t()('dd.requisitos')}</h2>
          <ul class="mt-4 flex flex-col gap-3">
            <For each={requisitos}>
              {(r) => (
                <li class="flex items-start gap-3">
                  <r.icon class="mt-0.5 h-4 w-4 shrink-0 text-gold" />
                  <div>
                    <p class="text-xs uppercase tracking-wider text-muted-foreground">{t()(r.labelKey)}</p>
                    <p class="text-sm font-medium text-foreground">{r.value()}</p>
                  </div>
                </li>
              )}
            </For>
          </ul>
        </section>

        <section class="rounded-xl border border-border/60 bg-card/60 p-6 backdrop-blur">
          <h2 class="font-serif text-xl font-bold text-foreground">{t()('dd.comoInstalar')}</h2>
          <ol class="mt-4 flex flex-col gap-3">
            <For each={passos}>
              {(key, i) => (
                <li class="flex items-start gap-3">
                  <span class="flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-gold/15 text-xs font-bold text-gold">
                    {i() + 1}
                  </span>
                  <p class="text-sm leading-relaxed text-foreground/85">{t()(key)}</p>
                </li>
              )}
            </For>
          </ol>
          <p class="mt-5 flex items-center gap-2 rounded-md border border-chart-4/30 bg-chart-4/10 px-3 py-2 text-xs font-medium text-chart-4">
            <CircleCheck class="h-4 w-4 shrink-0" />
            {t()('dd.compativel')}
          </p>
        </section>
      </div>
    </div>
  );
}
