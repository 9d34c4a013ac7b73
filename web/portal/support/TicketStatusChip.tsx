import { Dynamic } from 'solid-js/web';
import Circle from 'lucide-solid/icons/circle';
import CircleCheck from 'lucide-solid/icons/circle-check';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import MessageSquare from 'lucide-solid/icons/message-square';
import { classNames } from '../../shell/classNames';
import { ticketStatusLabel } from './api';

const looks: Record<string, { icon: typeof Circle; class: string }> = {
  aberto: { icon: Circle, class: 'bg-secondary text-muted-foreground' },
  em_analise: { icon: LoaderCircle, class: 'bg-accent/15 text-accent' },
  respondido: { icon: MessageSquare, class: 'bg-gold/15 text-gold' },
  resolvido: { icon: CircleCheck, class: 'bg-chart-4/15 text-chart-4' },
  fechado: { icon: CircleCheck, class: 'bg-secondary text-muted-foreground' },
};

/** A ticket's status as a coloured chip; a status the page does not know looks like "aberto". */
export function TicketStatusChip(props: { status: string; withIcon?: boolean }) {
  const look = () => (Object.prototype.hasOwnProperty.call(looks, props.status) ? looks[props.status] : looks.aberto);
  return (
    <span
      class={classNames('inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-[11px] font-semibold', look().class)}
      data-testid="ticket-status"
      data-status={props.status}
    >
      {props.withIcon ? <Dynamic component={look().icon} class="h-3 w-3" /> : null}
      {ticketStatusLabel(props.status)}
    </span>
  );
}
